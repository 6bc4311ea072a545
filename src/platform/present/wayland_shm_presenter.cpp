// Presenting on Wayland without GL: the frame, converted (and scaled to the window's device
// pixels) on the CPU only where it changed, is copied into one of two shared-memory buffers (wl_shm) and
// attached to SDL's surface with the changed rectangles as its damage. A commit waits for
// the compositor's frame callback of the one before, so frames follow its refresh without
// blocking the game; what was not shown yet goes with the next commit. The protocol objects
// live on an event queue of their own, whose events SDL's pump reads.
#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's macro, which SDL_syswm.h brings, is a name of the display's events.
#undef None
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "FrameWatch.h"
#include "Presenter.h"
#include "WindowPresenter.h"

namespace platform {

namespace {

// A commit waits at most this long for the frame callback of the one before: a compositor
// that shows the window no more (hidden) sends none.
constexpr Uint64 FrameWaitMs = 250;

// A rectangle list that stays short: many rectangles become their bounding box.
void AddDamage(std::vector<Rect>& list, const Rect& r) {
    constexpr size_t MaxRects = 16;
    if (list.size() >= MaxRects) {
        Rect all = r;
        for (const Rect& each : list) all = Union(all, each);
        list.assign(1, all);
        return;
    }
    list.push_back(r);
}

struct ShmBuffer {
    wl_buffer* Handle = nullptr;
    uint32_t* Pixels = nullptr;
    size_t Bytes = 0;
    bool Busy = false;        // the compositor may read it: from attach to release
    std::vector<Rect> Stale;  // parts older than the converted picture
};

struct Protocol {
    wl_shm* Shm = nullptr;
    wl_callback* Frame = nullptr;  // the last commit's frame callback, until it is done
    FrameWatch Watch;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* protocol = static_cast<Protocol*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !protocol->Shm)
        protocol->Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener{OnGlobal, OnGlobalRemoved};

void OnRelease(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->Busy = false; }
const wl_buffer_listener bufferListener{OnRelease};

void OnFrameDone(void* data, wl_callback* callback, uint32_t) {
    auto* protocol = static_cast<Protocol*>(data);
    wl_callback_destroy(callback);
    if (protocol->Frame != callback) return;
    protocol->Frame = nullptr;
    protocol->Watch.Shown();
}
const wl_callback_listener frameListener{OnFrameDone};

class WaylandShmPresenter final : public WindowPresenter {
public:
    ~WaylandShmPresenter() override;
    bool Start(SDL_Window* window);
    void Present(Surface& picture, const std::vector<Rect>& changes) override;
    bool HasPresented() const override { return presented_; }
    const char* PresentPath() const override { return "Wayland shared memory"; }
    bool HasUnshown() const override { return !unshown_.empty(); }
    bool Unseen() override;
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const override;

private:
    bool Resize(int width, int height);
    void FreeBuffers();
    void Commit();

    SDL_Window* window_ = nullptr;
    wl_display* display_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_display* displayOnQueue_ = nullptr;  // wrappers whose new objects use our queue
    wl_surface* surfaceOnQueue_ = nullptr;
    wl_registry* registry_ = nullptr;
    Protocol protocol_;
    Uint64 frameAskedAt_ = 0;
    int width_ = 0, height_ = 0;  // device pixels
    int bufferScale_ = 1;
    ShmBuffer buffers_[2];
    std::vector<uint32_t> image_;  // the converted picture at the window's size
    ConversionTables tables_ = TablesFor(16, 8, 0, 0xFF000000u);
    Presenter painter_{tables_};
    std::vector<Rect> written_;
    std::vector<Rect> unshown_;  // written into the image, not committed yet
    bool presented_ = false;
};

bool WaylandShmPresenter::Start(SDL_Window* window) {
    window_ = window;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    display_ = info.info.wl.display;
    queue_ = wl_display_create_queue(display_);
    if (!queue_) return false;
    displayOnQueue_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    surfaceOnQueue_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(info.info.wl.surface));
    if (!displayOnQueue_ || !surfaceOnQueue_) return false;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayOnQueue_), queue_);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surfaceOnQueue_), queue_);
    registry_ = wl_display_get_registry(displayOnQueue_);
    wl_registry_add_listener(registry_, &registryListener, &protocol_);
    if (wl_display_roundtrip_queue(display_, queue_) < 0) return false;
    return protocol_.Shm != nullptr;
}

WaylandShmPresenter::~WaylandShmPresenter() {
    FreeBuffers();
    if (protocol_.Frame) wl_callback_destroy(protocol_.Frame);
    if (protocol_.Shm) wl_shm_destroy(protocol_.Shm);
    if (registry_) wl_registry_destroy(registry_);
    if (surfaceOnQueue_) wl_proxy_wrapper_destroy(surfaceOnQueue_);
    if (displayOnQueue_) wl_proxy_wrapper_destroy(displayOnQueue_);
    if (queue_) wl_event_queue_destroy(queue_);
}

void WaylandShmPresenter::FreeBuffers() {
    for (ShmBuffer& b : buffers_) {
        if (b.Handle) wl_buffer_destroy(b.Handle);
        if (b.Pixels) munmap(b.Pixels, b.Bytes);
        b = ShmBuffer{};
    }
}

bool WaylandShmPresenter::Resize(int width, int height) {
    FreeBuffers();
    width_ = width;
    height_ = height;
    image_.assign(static_cast<size_t>(width) * height, 0);
    const size_t bytes = image_.size() * 4;
    for (ShmBuffer& b : buffers_) {
        const int fd = memfd_create("ardisle-frame", MFD_CLOEXEC);
        if (fd < 0) return false;
        void* pixels = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                           : MAP_FAILED;
        if (pixels == MAP_FAILED) {
            close(fd);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(protocol_.Shm, fd, static_cast<int32_t>(bytes));
        b.Handle = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        close(fd);
        b.Pixels = static_cast<uint32_t*>(pixels);
        b.Bytes = bytes;
        b.Stale.assign(1, Rect{0, 0, width, height});
        wl_buffer_add_listener(b.Handle, &bufferListener, &b);
    }
    return true;
}

void WaylandShmPresenter::Present(Surface& picture, const std::vector<Rect>& changes) {
    wl_display_dispatch_queue_pending(display_, queue_);
    // The buffers are in device pixels: on an output of scale 2 each of SDL's window units
    // is 2 x 2 of them, and the surface's buffer scale says so, so the compositor shows them
    // as they are instead of filtering a picture of half the size up.
    int width = ScreenWidth, height = ScreenHeight, units = 0, unitsHigh = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    SDL_GetWindowSize(window_, &units, &unitsHigh);
    if (width <= 0 || height <= 0 || units <= 0) return;
    const int bufferScale = std::max(1, width / units);
    if (bufferScale != bufferScale_) {
        bufferScale_ = bufferScale;
        wl_surface_set_buffer_scale(surfaceOnQueue_, bufferScale);
        needsWhole_ = true;
    }
    if (width != width_ || height != height_) {
        if (!Resize(width, height)) {
            FreeBuffers();
            width_ = height_ = 0;
            return;
        }
        needsWhole_ = true;
    }
    if (needsWhole_) painter_.Invalidate();
    needsWhole_ = false;
    painter_.Draw(picture, changes, PixelTarget{image_.data(), width_, width_, height_}, written_);
    for (const Rect& r : written_) {
        AddDamage(unshown_, r);
        for (ShmBuffer& b : buffers_) AddDamage(b.Stale, r);
    }
    if (unshown_.empty()) return;
    if (protocol_.Frame && SDL_GetTicks64() - frameAskedAt_ < FrameWaitMs) return;
    Commit();
}

void WaylandShmPresenter::Commit() {
    ShmBuffer* free = nullptr;
    for (ShmBuffer& b : buffers_)
        if (!b.Busy) free = &b;
    if (!free) return;  // both with the compositor: the next present shows what is new
    for (const Rect& r : free->Stale)
        for (int y = r.Top; y < r.Bottom; ++y) {
            const size_t at = static_cast<size_t>(y) * width_ + r.Left;
            std::memcpy(free->Pixels + at, image_.data() + at, static_cast<size_t>(r.Width()) * 4);
        }
    free->Stale.clear();
    wl_surface_attach(surfaceOnQueue_, free->Handle, 0, 0);
    for (const Rect& r : unshown_) wl_surface_damage_buffer(surfaceOnQueue_, r.Left, r.Top, r.Width(), r.Height());
    unshown_.clear();
    if (protocol_.Frame) wl_callback_destroy(protocol_.Frame);
    protocol_.Frame = wl_surface_frame(surfaceOnQueue_);
    wl_callback_add_listener(protocol_.Frame, &frameListener, &protocol_);
    frameAskedAt_ = SDL_GetTicks64();
    protocol_.Watch.Committed(frameAskedAt_);
    wl_surface_commit(surfaceOnQueue_);
    wl_display_flush(display_);
    free->Busy = true;
    presented_ = true;
}

// A compositor sends no frame callback for a window it does not show.
bool WaylandShmPresenter::Unseen() {
    wl_display_dispatch_queue_pending(display_, queue_);
    return protocol_.Watch.Unseen(SDL_GetTicks64());
}

bool WaylandShmPresenter::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    if (!presented_) return false;
    width = width_;
    height = height_;
    rgb.resize(image_.size());
    for (size_t i = 0; i < image_.size(); ++i) rgb[i] = image_[i] & 0xFFFFFF;
    return true;
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeWaylandShmPresenter(SDL_Window* window) {
    auto presenter = std::make_unique<WaylandShmPresenter>();
    if (!presenter->Start(window)) return nullptr;
    return presenter;
}

}  // namespace platform
