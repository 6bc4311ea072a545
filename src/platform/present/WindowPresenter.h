// How frames reach an SDL window, one kind per display system: X11's window surface or
// shared picture (x11_presenter.cpp), the Wayland compositor's shared-memory buffers
// (wayland_shm_presenter.cpp) or an SDL renderer's texture (wayland_presenter.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/Surface.h"

struct SDL_Window;

namespace platform {

// How frames reach the window on one display system.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // Converts one changed part of picture into the window's picture now, while its pixels
    // are in the cache; false when the presenter leaves it to Present.
    virtual bool PaintNow(const Surface& picture, const Rect& part) {
        (void)picture;
        (void)part;
        return false;
    }
    // WindowBackend::FindAndPaintChangesNow, for this presenter's window.
    virtual bool FindAndPaintChangesNow(const Surface& /*frame*/, Surface& /*presented*/, const Rect& /*area*/,
                                        std::vector<Rect>& /*changes*/) {
        return false;
    }
    // Brings the window up to date with picture: the changed parts (those PaintNow took
    // are in the window's picture already), or all of it after Invalidate.
    virtual void Present(Surface& picture, const std::vector<Rect>& changes) = 0;
    // For tests: how frames reach the window, and the rectangles sent to it so far.
    virtual const char* PresentPath() const = 0;
    virtual uint64_t RectanglesSent() const { return 0; }
    // The window lost its picture (exposed, resized, a new mode): the next Present draws
    // the whole, even of an unchanged frame.
    void Invalidate() { needsWhole_ = true; }
    bool NeedsWhole() const { return needsWhole_; }
    // A frame has reached the window since it was made.
    virtual bool HasPresented() const = 0;
    // Parts of frames presented already are still to be shown (the compositor was not
    // ready for them): the next Present shows them, even of an unchanged frame.
    virtual bool HasUnshown() const { return false; }
    // The compositor has shown no frame committed in the last quarter of a second: the
    // window is hidden or minimised (Wayland, whose windows are not told so).
    virtual bool Unseen() { return false; }
    // The window's pixels as $RRGGBB row by row, for tests.
    virtual bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const = 0;

protected:
    bool needsWhole_ = true;
};

// On X11 through a picture shared with the X server (x11_shm_image.cpp), else through the
// window's own surface, the changed parts only: X11, and SDL's invisible drivers; else (a
// visual SDL's surface does not serve, depth 30, on a remote display) through a picture of
// our own put over the connection. Null when the window has none of them (depth 8).
std::unique_ptr<WindowPresenter> MakeX11Presenter(SDL_Window* window);
// Through our own picture alone, shared (null where MIT-SHM cannot be used: a remote
// display) or put over the connection.
std::unique_ptr<WindowPresenter> MakeX11SharedPresenter(SDL_Window* window, bool shared = true);
// Wayland, which has no window framebuffer: through shared-memory buffers of the
// compositor's (wayland_shm_presenter.cpp), or through an SDL renderer's streaming texture
// (wayland_presenter.cpp). Null when they cannot be made.
std::unique_ptr<WindowPresenter> MakeWaylandShmPresenter(SDL_Window* window);
std::unique_ptr<WindowPresenter> MakeWaylandPresenter(SDL_Window* window);

}  // namespace platform
