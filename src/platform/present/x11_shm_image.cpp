// The window's picture shared with the X server through MIT-SHM, and the X11 presenter
// through it. SDL's own window surface on X11 puts through shared memory too, but then waits
// for the server (XSync) on every update, and the server's completion events would land in
// SDL's queue; on a connection of our own the put goes out at once and its completion is
// ours to wait for, a frame later.
// libX11 and libXext are reached through their tables (XLibraries.h), as for the X errors.
// Our headers come before Xlib's, whose macros (None, Status, ...) would change them.
// clang-format off
#include "platform/system/FrameStages.h"
#include "WindowPresenter.h"
#include "platform/system/Ahead.h"
#include "PixelFormat.h"
#include "X11ShmImage.h"
// clang-format on

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/system/XLibraries.h"

namespace platform {

namespace {

// Both X libraries, or neither; the functions below are called only once Loaded() said yes.
bool Loaded() { return X11() && Xext(); }
const LibX11& X() { return *X11(); }
const LibXext& Ext() { return *Xext(); }

// Errors on our own connection are ours: an attach the server refuses (a remote display), a
// put to a window that has just gone. Errors on any other connection go on to the handler
// that was there before (the one of XServer.h, and Xlib's own behind it).
std::atomic<::Display*> ownConnection{nullptr};
std::atomic<bool> ownConnectionFailed{false};
XErrorHandler handlerBefore = nullptr;

int OnXError(::Display* display, XErrorEvent* error) {
    if (display == ownConnection.load()) {
        ownConnectionFailed = true;
        return 0;
    }
    return handlerBefore ? handlerBefore(display, error) : 0;
}

void TakeOwnErrors() {
    static const bool installed = [] {
        handlerBefore = X().XSetErrorHandler(OnXError);
        return true;
    }();
    (void)installed;
}

// A display on this machine, where memory can be shared: ":0", "unix:0", a socket path.
bool LocalDisplay(const char* name) {
    return name && (name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0);
}

bool SharingRefused() {
    const char* no = std::getenv("ARDISLE_NO_SHM");
    return no && std::strcmp(no, "1") == 0;
}

// A connection with MIT-SHM, or none.
::Display* OpenSharingConnection(const char* name) {
    if (!Loaded()) return nullptr;
    ::Display* display = X().XOpenDisplay(name);
    if (display && !Ext().XShmQueryExtension(display)) {
        X().XCloseDisplay(display);
        display = nullptr;
    }
    return display;
}

// The connection opened ahead, until Create takes it; closed at the end if nothing did.
// Opened while the assets load and SDL makes the window: the first frame comes at 41 ms with
// it and 49 ms without (bench/first_frame.sh's timer, medians of 31 interleaved runs; 18 %).
class AheadConnection {
public:
    ~AheadConnection() {
        ahead_.Join();
        if (display_) X().XCloseDisplay(display_);
    }
    void Start(const char* name) {
        if (!name_.empty() || !LocalDisplay(name)) return;
        name_ = name;
        ahead_.Start([this] { display_ = OpenSharingConnection(name_.c_str()); });
    }
    void Join() { ahead_.Join(); }
    // The connection, if it was opened to the display of that name; null otherwise.
    ::Display* Take(const char* name) {
        ahead_.Join();
        ::Display* display = std::exchange(display_, nullptr);
        if (display && name_ != name) {
            X().XCloseDisplay(display);
            display = nullptr;
        }
        return display;
    }

private:
    Ahead ahead_;
    std::string name_;
    ::Display* display_ = nullptr;
};

AheadConnection& ConnectionAhead() {
    static AheadConnection ahead;
    return ahead;
}

ChannelMasks MasksOf(unsigned long red, unsigned long green, unsigned long blue) {
    const auto bits = [](unsigned long mask) { return mask > 0xFFFFFFFFul ? 0u : static_cast<uint32_t>(mask); };
    return ChannelMasks{bits(red), bits(green), bits(blue)};
}

}  // namespace

struct X11ShmImage::Connection {
    ::Display* Display = nullptr;
    Window Target = 0;
    GC Gc = nullptr;
    XImage* Image = nullptr;
    XShmSegmentInfo Segment{};
    std::vector<uint32_t> Unshared;  // the pixels of an unshared picture
    bool Attached = false;
    int CompletionType = 0;

    ~Connection() {
        if (Attached) {
            Ext().XShmDetach(Display, &Segment);
            X().XSync(Display, False);
        }
        if (Image) {
            Image->data = nullptr;  // the shared memory, detached below, or Unshared
            XDestroyImage(Image);
        }
        if (Segment.shmaddr) shmdt(Segment.shmaddr);
        if (Gc) X().XFreeGC(Display, Gc);
        if (Display) {
            ownConnection = nullptr;
            X().XCloseDisplay(Display);
        }
    }
};

void OpenSharedPictureConnectionAhead() {
    if (!SharingRefused()) ConnectionAhead().Start(std::getenv("DISPLAY"));
}

void FinishOpeningSharedPictureConnection() { ConnectionAhead().Join(); }

std::unique_ptr<X11ShmImage> X11ShmImage::Create(SDL_Window* window, int width, int height, Sharing sharing) {
    const bool shared = sharing == Sharing::Shared;
    if ((shared && SharingRefused()) || !window || width <= 0 || height <= 0) return nullptr;
    if (!Loaded() || ownConnection.load()) return nullptr;  // one picture at a time
    const LibX11& x = X();
    const LibXext& ext = Ext();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    const char* name = x.XDisplayString(info.info.x11.display);
    if (shared && !LocalDisplay(name)) return nullptr;

    std::unique_ptr<X11ShmImage> image(new X11ShmImage);
    image->shared_ = shared;
    image->x_ = std::make_unique<Connection>();
    Connection& c = *image->x_;
    c.Target = info.info.x11.window;
    if (shared) {
        c.Display = ConnectionAhead().Take(name);
        if (!c.Display) c.Display = OpenSharingConnection(name);
    } else {
        c.Display = x.XOpenDisplay(name);
    }
    if (!c.Display) return nullptr;
    TakeOwnErrors();
    ownConnectionFailed = false;
    ownConnection = c.Display;

    XWindowAttributes attributes;
    if (!x.XGetWindowAttributes(c.Display, c.Target, &attributes) || !attributes.visual) return nullptr;
    const Visual& visual = *attributes.visual;
    const ChannelMasks masks = MasksOf(visual.red_mask, visual.green_mask, visual.blue_mask);
    if (!UsableMasks(masks)) return nullptr;
    const auto depth = static_cast<unsigned>(attributes.depth);
    c.Image = shared ? ext.XShmCreateImage(c.Display, attributes.visual, depth, ZPixmap, nullptr, &c.Segment,
                                           static_cast<unsigned>(width), static_cast<unsigned>(height))
                     : x.XCreateImage(c.Display, attributes.visual, depth, ZPixmap, 0, nullptr,
                                      static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    const bool nativeOrder =
        (c.Image && c.Image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    if (!c.Image || c.Image->bits_per_pixel != 32 || !nativeOrder || c.Image->bytes_per_line % 4 != 0) return nullptr;
    const size_t bytes = static_cast<size_t>(c.Image->bytes_per_line) * height;
    if (shared) {
        c.Segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (c.Segment.shmid < 0) return nullptr;
        void* memory = shmat(c.Segment.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(c.Segment.shmid, IPC_RMID, nullptr);
            return nullptr;
        }
        c.Segment.shmaddr = c.Image->data = static_cast<char*>(memory);
        c.Segment.readOnly = False;
        c.Attached = ext.XShmAttach(c.Display, &c.Segment);
    } else {
        c.Unshared.assign(bytes / 4, 0);
        c.Image->data = reinterpret_cast<char*>(c.Unshared.data());
    }
    // The one round trip: a server that cannot reach our memory says so now.
    x.XSync(c.Display, False);
    if (shared) {
        shmctl(c.Segment.shmid, IPC_RMID, nullptr);  // freed once both sides have let go
        if (!c.Attached || ownConnectionFailed) {
            c.Attached = false;
            return nullptr;
        }
    }
    c.Gc = x.XCreateGC(c.Display, c.Target, 0, nullptr);
    if (!c.Gc) return nullptr;
    if (shared) c.CompletionType = ext.XShmGetEventBase(c.Display) + ShmCompletion;
    image->width_ = width;
    image->height_ = height;
    // The window's alpha, if it has one, opaque.
    const unsigned long colours = visual.red_mask | visual.green_mask | visual.blue_mask;
    const auto opaque = static_cast<uint32_t>(attributes.depth == 32 ? ~colours & 0xFFFFFFFFul : 0);
    image->tables_ = TablesForMasks(masks, opaque);
    return image;
}

X11ShmImage::~X11ShmImage() = default;

void X11ShmImage::AwaitCompletion() {
    if (!putPending_) return;
    putPending_ = false;
    const LibX11& x = X();
    // Long enough for any server that keeps up; a server that does not costs a torn frame,
    // never a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    XEvent event;
    while (!x.XCheckTypedEvent(x_->Display, x_->CompletionType, &event)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd connection{x.XConnectionNumber(x_->Display), POLLIN, 0};
        (void)poll(&connection, 1, static_cast<int>(left.count()));
    }
}

PixelTarget X11ShmImage::Pixels() {
    AwaitCompletion();
    XImage& image = *x_->Image;
    return PixelTarget{reinterpret_cast<uint32_t*>(image.data), image.bytes_per_line / 4, width_, height_};
}

void X11ShmImage::Put(const std::vector<Rect>& rects) {
    const LibXext& ext = Ext();
    const LibX11& x = X();
    const Rect whole{0, 0, width_, height_};
    size_t last = rects.size();
    while (last > 0 && IsEmpty(Intersection(rects[last - 1], whole))) --last;
    if (last == 0) return;
    for (size_t i = 0; i < last; ++i) {
        const Rect r = Intersection(rects[i], whole);
        if (IsEmpty(r)) continue;
        const auto w = static_cast<unsigned>(r.Width()), h = static_cast<unsigned>(r.Height());
        // The completion of the last put says the server has read them all: it serves a
        // connection's requests in order. An unshared put is copied into the request as it
        // is made: the picture is free again at once.
        if (shared_)
            ext.XShmPutImage(x_->Display, x_->Target, x_->Gc, x_->Image, r.Left, r.Top, r.Left, r.Top, w, h,
                             i + 1 == last);
        else
            x.XPutImage(x_->Display, x_->Target, x_->Gc, x_->Image, r.Left, r.Top, r.Left, r.Top, w, h);
        ++rectanglesPut_;
    }
    x.XFlush(x_->Display);
    putPending_ = shared_;
}

bool X11ShmImage::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) {
    AwaitCompletion();
    XImage* shot = X().XGetImage(x_->Display, x_->Target, 0, 0, static_cast<unsigned>(width_),
                                 static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!shot) return false;
    width = width_;
    height = height_;
    rgb.resize(static_cast<size_t>(width) * height);
    const ChannelMasks masks = MasksOf(shot->red_mask, shot->green_mask, shot->blue_mask);
    for (int y = 0; y < height; ++y)
        for (int col = 0; col < width; ++col)
            rgb[static_cast<size_t>(y) * width + col] =
                RgbOfPixel(static_cast<uint32_t>(XGetPixel(shot, col, y)), masks);
    XDestroyImage(shot);
    return true;
}

namespace {

// Presenting through the shared picture: each changed part converted as it is found (or all
// at Present), the written rectangles put without waiting for the server.
class X11SharedPresenter final : public WindowPresenter {
public:
    X11SharedPresenter(SDL_Window* window, std::unique_ptr<X11ShmImage> image)
        : window_(window),
          image_(std::move(image)),
          sharing_(image_->Shared() ? X11ShmImage::Sharing::Shared : X11ShmImage::Sharing::Unshared),
          tables_(image_->Tables()) {}
    bool PaintNow(const Surface& picture, const Rect& part) override;
    bool FindAndPaintChangesNow(const Surface& frame, Surface& presented, const Rect& area,
                                std::vector<Rect>& changes) override;
    void Present(Surface& picture, const std::vector<Rect>& changes) override;
    bool HasPresented() const override { return presented_; }
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const override {
        return image_ && image_->WindowPixels(rgb, width, height);
    }
    const char* PresentPath() const override { return image_ && !image_->Shared() ? "XPutImage" : "MIT-SHM"; }
    uint64_t RectanglesSent() const override { return sent_; }

private:
    // The picture at the window's size, made again when the size changed (full screen and
    // back); false when it cannot be.
    bool Sized();
    // Before the frame's first part (once a frame, even where an area changed nothing): the
    // picture, once the server has read the last frame from it; false when parts cannot be
    // painted into it one by one.
    bool StartParts();

    SDL_Window* window_;
    std::unique_ptr<X11ShmImage> image_;
    X11ShmImage::Sharing sharing_;
    ConversionTables tables_;
    Presenter painter_{tables_};
    std::vector<Rect> written_;
    PixelTarget frame_;
    size_t partsPainted_ = 0;
    bool partsStarted_ = false;  // this frame's parts go into frame_
    bool presented_ = false;
    uint64_t sent_ = 0;
};

bool X11SharedPresenter::Sized() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (image_ && image_->Width() == width && image_->Height() == height) return true;
    image_.reset();  // one picture at a time
    image_ = X11ShmImage::Create(window_, width, height, sharing_);
    needsWhole_ = true;
    return image_ != nullptr;
}

bool X11SharedPresenter::StartParts() {
    if (partsStarted_) return true;
    if (!Sized() || needsWhole_) return false;
    SplitStages::Turn(Stage::Present);  // the wait for the server to have read the last frame
    frame_ = image_->Pixels();
    SplitStages::Turn(Stage::Convert);
    if (!painter_.ReadyForParts(frame_)) return false;
    written_.clear();
    partsStarted_ = true;
    return true;
}

bool X11SharedPresenter::PaintNow(const Surface& picture, const Rect& part) {
    if (!StartParts()) return false;
    painter_.DrawPart(picture, part, frame_, written_);
    ++partsPainted_;
    return true;
}

bool X11SharedPresenter::FindAndPaintChangesNow(const Surface& frame, Surface& presented, const Rect& area,
                                                std::vector<Rect>& changes) {
    if (!StartParts()) return false;
    SplitStages::Turn(Stage::Compare);  // with the conversion in the same pass
    const size_t known = changes.size();
    if (!painter_.FindAndDrawChangesWithin(frame, presented, area, frame_, changes, written_)) return false;
    partsPainted_ += changes.size() - known;
    return true;
}

void X11SharedPresenter::Present(Surface& picture, const std::vector<Rect>& changes) {
    const size_t painted = std::exchange(partsPainted_, 0);
    partsStarted_ = false;
    if (!Sized()) return;
    if (painted == 0 || painted != changes.size()) {
        const StageTimer timer(Stage::Convert);
        if (needsWhole_) painter_.Invalidate();
        needsWhole_ = false;
        painter_.Draw(picture, changes, image_->Pixels(), written_);
    }
    const StageTimer timer(Stage::Present);
    MergeNearbyChanges(written_);
    image_->Put(written_);
    sent_ += written_.size();
    written_.clear();
    presented_ = true;
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeX11SharedPresenter(SDL_Window* window, bool shared) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::unique_ptr<X11ShmImage> image = X11ShmImage::Create(
        window, width, height, shared ? X11ShmImage::Sharing::Shared : X11ShmImage::Sharing::Unshared);
    if (!image) return nullptr;
    return std::make_unique<X11SharedPresenter>(window, std::move(image));
}

}  // namespace platform
