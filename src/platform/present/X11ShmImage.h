// The window's picture in memory shared with the X server (MIT-SHM), on a connection of
// its own: changed rectangles are put without waiting for the server, and the next frame
// writes into the picture only once the server says it has read the last one. (Internal to
// the platform: the X11 window backend presents through it where it can be made.)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Presenter.h"
#include "platform/draw/Surface.h"

struct SDL_Window;

namespace platform {

// Starts opening the picture's own connection to the X server that DISPLAY names, with its
// MIT-SHM query, on a thread of its own: its round trips then pass while the assets load
// and SDL makes the window, and Create takes it. Nothing where Create would say no at once
// (ARDISLE_NO_SHM=1, a remote display), under an address-space limit, or without a thread.
void OpenSharedPictureConnectionAhead();
// Waits for that thread (an error box forks, and no thread of ours may hold a lock then).
void FinishOpeningSharedPictureConnection();

class X11ShmImage {
public:
    // Shared: in memory the X server reads itself. Unshared: each put sends the rectangles'
    // pixels over the connection, where the server cannot share memory and SDL's window
    // surface does not serve the window's visual (depth 30).
    enum class Sharing : unsigned char { Shared, Unshared };
    // A picture of width x height for an SDL window on X11, in the window visual's format
    // when its pixels are 32 bits of one run of bits a channel (depths 24, 30 and 32); null
    // where it cannot be made: not on X11, no libXext, another visual, and when shared, a
    // server without MIT-SHM or one that cannot attach our memory (a remote display), or
    // ARDISLE_NO_SHM=1.
    static std::unique_ptr<X11ShmImage> Create(SDL_Window* window, int width, int height,
                                               Sharing sharing = Sharing::Shared);
    ~X11ShmImage();
    X11ShmImage(const X11ShmImage&) = delete;
    X11ShmImage& operator=(const X11ShmImage&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Shared() const { return shared_; }
    // The conversion to the window's pixel format.
    const ConversionTables& Tables() const { return tables_; }
    // The pixels to write into; first waits (briefly) until the server has read the last put.
    PixelTarget Pixels();
    // Sends the rectangles to the window, the last one asking for a completion event; does
    // not wait. Nothing is sent for none.
    void Put(const std::vector<Rect>& rects);
    // For tests: the rectangles put so far.
    uint64_t RectanglesPut() const { return rectanglesPut_; }
    // For tests: the window's pixels as the X server holds them, $RRGGBB row by row.
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height);

private:
    struct Connection;
    X11ShmImage() = default;
    void AwaitCompletion();

    std::unique_ptr<Connection> x_;
    int width_ = 0, height_ = 0;
    ConversionTables tables_;
    bool shared_ = true;
    bool putPending_ = false;
    uint64_t rectanglesPut_ = 0;
};

}  // namespace platform
