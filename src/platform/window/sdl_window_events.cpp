// The SDL window's events: pumped when a wake-up brings any, waited for without using the CPU, and
// translated into the display's events (keys as virtual-key codes, clicks in the 640 x 480
// picture's pixels at whatever scale it is shown).
#include <SDL.h>

#include <algorithm>

#include "Compositor.h"
#include "Input.h"
#include "SdlWindow.h"
#include "XServer.h"
#include "platform/system/FrameStages.h"
#include "platform/system/Signals.h"

namespace platform {

void SdlWindow::Pump() {
    const StageTimer timer(Stage::WakeAndPump);
    SDL_PumpEvents();
    lastPump_ = lastLook_ = SDL_GetTicks64();
}

bool SdlWindow::NextEvent(Event& event) {
    SDL_Event sdlEvent;
    while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        if (Translate(&sdlEvent, event)) return true;
    // An X error may be the first to say that another program destroyed the window.
    if (!windowGoneSaid_ && XWindowDestroyed(nullptr)) {
        windowGoneSaid_ = true;
        event = Event{};
        event.Kind = Event::Quit;
        return true;
    }
    // A window the compositor stopped showing is told once, as a hidden window.
    const bool unseen = window_ && window_->Presenter && window_->Presenter->Unseen();
    if (unseen && !unseenTold_) {
        event = Event{};
        event.Kind = Event::Hidden;
    }
    const bool tell = unseen && !unseenTold_;
    unseenTold_ = unseen;
    return tell;
}

bool SdlWindow::PollEvent(Event& event) {
    if (!opened_) return false;
    if (NextEvent(event)) return true;
    // The loop pumps as it wakes from waiting; a loop too busy to wait still pumps this often.
    constexpr uint64_t busyPumpMs = 4;
    if (SDL_GetTicks64() - lastLook_ < busyPumpMs) return false;
    Pump();
    return NextEvent(event);
}

bool SdlWindow::WaitEvent(Event& event, int timeoutMs) {
    if (!opened_) return false;
    if (NextEvent(event)) return true;
    // On X the loop waits on the connection itself: SDL's own wait sends the window a wake-up
    // message that can outlive it (see x_server.cpp).
    XWait waited;
    {
        const StageTimer timer(Stage::WakeAndPump);
        waited = window_ ? WaitForXEvents(window_->Handle, std::max(0, timeoutMs)) : XWait::NotOnX;
    }
    if (waited != XWait::NotOnX) {
        // A wait that ran out brought SDL nothing to read, and a pump is four reads of the
        // connection and SDL's event code, all of it cold after the sleep. What SDL does by
        // the clock alone (a focus change it holds back 200 ms, the screen saver's reset)
        // waits at most quietPumpMs for the next pump; a quit signal's event is pumped at once.
        constexpr uint64_t quietPumpMs = 100;
        const uint64_t now = SDL_GetTicks64();
        if (waited == XWait::Woken || QuitSignalled() || now - lastPump_ >= quietPumpMs)
            Pump();
        else
            lastLook_ = now;
        return NextEvent(event);
    }
    SDL_Event sdlEvent;
    if (!SDL_WaitEventTimeout(&sdlEvent, std::max(0, timeoutMs))) return false;
    if (Translate(&sdlEvent, event)) return true;
    return PollEvent(event);
}

void SdlWindow::TypeText(bool on) {
    if (!opened_) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlWindow::Translate(const void* sdlEvent, Event& event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    event = Event{};
    switch (e.type) {
        case SDL_QUIT:
            // SDL gives the compositor's loss as a quit: that is no close.
            if (wayland_ && window_) EndIfCompositorLost(window_->Handle);
            event.Kind = Event::Quit;
            return true;
        case SDL_SYSWMEVENT:
            // The window destroyed by another program ends the game as its close does.
            if (windowGoneSaid_ || !XWindowDestroyed(&e)) return false;
            windowGoneSaid_ = true;
            event.Kind = Event::Quit;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.Kind = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
            event.Key = VirtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode);
            return true;
        case SDL_TEXTINPUT:
            event.Kind = Event::Text;
            event.Typed = e.text.text;
            return true;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button == SDL_BUTTON_LEFT)
                event.Button = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                event.Button = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                event.Button = MouseButton::Middle;
            else
                return false;
            // SDL gives the place in its window units; the picture lies in device pixels.
            int windowW = Width, windowH = Height, pixelW = Width, pixelH = Height;
            if (window_) {
                SDL_GetWindowSize(window_->Handle, &windowW, &windowH);
                SDL_GetWindowSizeInPixels(window_->Handle, &pixelW, &pixelH);
            }
            int x = e.button.x, y = e.button.y;
            if (windowW > 0 && windowH > 0 && (pixelW != windowW || pixelH != windowH)) {
                x = (2 * x + 1) * pixelW / (2 * windowW);
                y = (2 * y + 1) * pixelH / (2 * windowH);
            }
            if (!WindowToDisplayPixel(pixelW, pixelH, x, y)) return false;
            event.Kind = Event::MouseDown;
            event.X = x;
            event.Y = y;
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    active_ = true;
                    event.Kind = Event::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    active_ = false;
                    event.Kind = Event::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: event.Kind = Event::Hidden; return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowedSize(); [[fallthrough]];
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window lost its picture; an inactive game draws no frame to restore it.
                    // A new window of an active game (nothing presented yet) is left to its
                    // first frame, which follows at once: presenting the black stand-in first
                    // would only hold that frame up.
                    if (window_ && (!active_ || window_->Presenter->HasPresented())) {
                        window_->Presenter->Invalidate();
                        if (PresentAgain) PresentAgain();
                    }
                    event.Kind = Event::Exposed;
                    return true;
                case SDL_WINDOWEVENT_CLOSE: event.Kind = Event::Quit; return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace platform
