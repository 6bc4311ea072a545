// The event loop of the game window.
#include "app/EventLoop.h"

#include <algorithm>

namespace {

// How long the loop sleeps at most when nothing at all is due.
constexpr int IdleWaitMs = 250;

}  // namespace

int EventLoop::Run() {
    try {
        for (;;) {
            platform::Event event;
            if (form_.DXDraw1.PollEvent(event)) {
                if (!Handle(event)) return 0;
                continue;
            }
            const int64_t now = clock_.NowMicroseconds();
            if (form_.Timer2.IsDue()) {
                // Fire moves the due time on by one period, and drops a long backlog.
                host_.FireDueTick();
                continue;
            }
            if (form_.DXDraw1.IsActive() && host_.CanFrame() && now >= nextFrameAt_) {
                DrawFrame();
                continue;
            }
            if (form_.DXDraw1.WaitEvent(event, WaitTimeoutMs(now))) {
                if (!Handle(event)) return 0;
            }
        }
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}

void EventLoop::DrawFrame() {
    const int64_t period = 1000000 / std::max(1, form_.DXDraw1.RefreshRate());
    const int64_t now = clock_.NowMicroseconds();
    // Frames keep a steady pace; after a stall the pace starts again from now.
    nextFrameAt_ = (now - nextFrameAt_ > period) ? now + period : nextFrameAt_ + period;
    host_.Frame();
}

int EventLoop::WaitTimeoutMs(int64_t now) const {
    int64_t until = now + IdleWaitMs * 1000;
    if (form_.Timer2.Enabled()) until = std::min(until, form_.Timer2.DueAt());
    if (form_.DXDraw1.IsActive() && host_.CanFrame()) until = std::min(until, nextFrameAt_);
    const int64_t waitUs = until - now;
    if (waitUs <= 0) return 0;
    return static_cast<int>((waitUs + 999) / 1000);
}

bool EventLoop::Handle(const platform::Event& event) {
    switch (event.Kind) {
        case platform::Event::KeyDown:
            form_.DXInput1.SetHeld(event.Key, true);
            if (event.Key != 0) host_.Handle([&] { form_.DXDraw1KeyDown(static_cast<uint16_t>(event.Key)); });
            break;
        case platform::Event::KeyUp:
            form_.DXInput1.SetHeld(event.Key, false);
            break;
        case platform::Event::MouseDown:
            host_.Handle([&] { form_.DXDraw1MouseDown(event.Button, event.X, event.Y); });
            break;
        case platform::Event::FocusLost:
            form_.DXInput1.ReleaseAll();
            break;
        case platform::Event::Quit: host_.Handle([&] { form_.DXDraw1.Finalize(); }); return false;
        default:
            break;
    }
    return true;
}
