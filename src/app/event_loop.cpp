// The event loop of the game window.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/EventLoop.h"
#include "platform/Error.h"
#include "platform/ImageList.h"

namespace {

// How long the loop sleeps at most when nothing at all is due.
constexpr int IdleWaitMs = 250;

// A tick or a frame falling due this soon after the loop woke for the other is served in the
// same wake-up. Each wake-up costs more than a frame's drawing (the caches went cold while
// the loop slept); the tick's count and the frames' pace stay on their own schedules.
constexpr int64_t ShareWakeUpUs = 2000;

}  // namespace

EventLoop::EventLoop(FormHost& host) : host_(host), form_(host.Form()), clock_(host.Clock()) {
    if (const char* limit = std::getenv("ARDISLE_FRAME_LIMIT")) framesLeft_ = std::max(0L, std::atol(limit));
    if (const char* shot = std::getenv("ARDISLE_SHOT")) shotPath_ = shot;
}

// A frame is drawn while the window is active, the display can draw, and the window tests'
// frame limit is not reached.
bool EventLoop::CanFrame() const { return form_.DXDraw1.IsActive() && host_.CanFrame() && framesLeft_ != 0; }

int EventLoop::Run() {
    try {
        for (;;) {
            platform::Event event;
            if (form_.DXDraw1.PollEvent(event)) {
                if (!Handle(event)) return 0;
                continue;
            }
            const int64_t now = clock_.NowMicroseconds();
            const bool tickDue = form_.Timer2.Enabled() && now >= form_.Timer2.DueAt();
            const bool frameDue = CanFrame() && now >= nextFrameAt_;
            const int64_t soon = tickDue || frameDue || now - lastServedAt_ < ShareWakeUpUs ? ShareWakeUpUs : 0;
            if (form_.Timer2.Enabled() && now + soon >= form_.Timer2.DueAt()) {
                // Fire moves the due time on by one period, and drops a long backlog.
                lastServedAt_ = now;
                host_.FireDueTick();
                continue;
            }
            if (CanFrame() && now + soon >= nextFrameAt_) {
                lastServedAt_ = now;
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
    if (framesLeft_ > 0) --framesLeft_;
    host_.Frame();
}

int EventLoop::WaitTimeoutMs(int64_t now) const {
    int64_t until = now + IdleWaitMs * 1000;
    if (form_.Timer2.Enabled()) until = std::min(until, form_.Timer2.DueAt());
    if (CanFrame()) until = std::min(until, nextFrameAt_);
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
        case platform::Event::KeyUp: form_.DXInput1.SetHeld(event.Key, false); break;
        case platform::Event::MouseDown:
            host_.Handle([&] { form_.DXDraw1MouseDown(event.Button, event.X, event.Y); });
            break;
        case platform::Event::FocusLost: form_.DXInput1.ReleaseAll(); break;
        case platform::Event::Quit:
            if (!shotPath_.empty()) {
                try {
                    platform::SaveBmp24(form_.DXDraw1.Presented(), shotPath_);
                } catch (const platform::Error& error) {
                    std::cerr << "ardisle: " << error.what() << "\n";
                }
            }
            host_.Handle([&] { form_.DXDraw1.Finalize(); });
            return false;
        default: break;
    }
    return true;
}
