// The event loop of the game window.
#include <algorithm>
#include <cstdlib>

#include "app/EventLoop.h"
#include "platform/pictures/ImageList.h"
#include "platform/system/Error.h"

// Runs the game window by handling pending events first and asking the scheduler for a tick, a
// frame or sleep once no event is waiting. Ticks and frames are reported to the scheduler before
// the form's handler runs, and input goes through the host to the form. The loop ends with status
// 0 on a quit event or when a handler throws ProgramEnd.
EventLoop::EventLoop(FormHost& host)
    : host_(host), form_(host.Form()), clock_(host.Clock()), scheduler_(clock_, form_.Timer2) {
    // Text that is not a number reads as 0, which stops drawing altogether. DrawFrame counts down
    // only a positive value, so a negative one would mean no limit.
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
            ServeSound();
            switch (scheduler_.Next(CanFrame())) {
                case Scheduler::Work::Tick: ServeTick(); break;
                case Scheduler::Work::Frame: DrawFrame(); break;
                case Scheduler::Work::Sleep:
                    if (!Sleep()) return 0;
                    break;
            }
        }
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}

// The sound device is the game loop's: its loss, its rest and its retries are acted on here,
// and the loop wakes for them when nothing else wakes it.
void EventLoop::ServeSound() {
    host_.Handle([&] { form_.DXSound1.Service(form_.DXDraw1.IsUp()); });
}

bool EventLoop::Sleep() {
    const int64_t now = clock_.NowMicroseconds();
    int64_t waitUs = std::max<int64_t>(0, scheduler_.WakeAt(CanFrame()) - now);
    if (const int soundMs = form_.DXSound1.ServiceWithinMs(); soundMs >= 0)
        waitUs = std::min<int64_t>(waitUs, int64_t{soundMs} * 1000);
    platform::Event event;
    if (!form_.DXDraw1.WaitEvent(event, static_cast<int>((waitUs + 999) / 1000))) return true;
    // A tick that fell due while the loop slept, waiting for the next frame's wake-up, came
    // before the event that woke it.
    while (scheduler_.TickDue()) ServeTick();
    return Handle(event);
}

void EventLoop::ServeTick() {
    scheduler_.TickServed();
    host_.FireDueTick();
}

void EventLoop::DrawFrame() {
    scheduler_.FrameDrawn(form_.DXDraw1.RefreshRate());
    if (framesLeft_ > 0) --framesLeft_;
    host_.Frame();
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
        case platform::Event::Text: host_.Handle([&] { form_.DXDraw1TextInput(event.Typed); }); break;
        case platform::Event::FocusLost:
        case platform::Event::Hidden:
            // Play does not go on where the player cannot see it.
            if (event.Kind == platform::Event::FocusLost) form_.DXInput1.ReleaseAll();
            host_.Handle([&] { form_.PlayerLookedAway(); });
            break;
        case platform::Event::Quit:
            if (!shotPath_.empty()) {
                try {
                    platform::SaveBmp24(form_.DXDraw1.Presented(), shotPath_);
                } catch (const platform::Error& error) {
                    platform::LogError(error);
                }
            }
            host_.Handle([&] { form_.DXDraw1.Finalize(); });
            return false;
        default: break;
    }
    return true;
}
