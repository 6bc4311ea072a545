// Presenting on X11 (and on SDL's invisible drivers) where the X server cannot share our
// memory: the 640 x 480 RGB565 frame reaches the window through the window's own surface
// (no GL), only the parts that changed, converted (each as soon as it is found) and in full
// screen scaled by the shared Presenter; SDL sends the written rectangles.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "PixelFormat.h"
#include "Presenter.h"
#include "WindowPresenter.h"
#include "platform/system/FrameStages.h"

namespace platform {

namespace {

// The tables for a window format of four bytes a pixel (8 or 10 bits a channel).
bool BuildTables(Uint32 format, ConversionTables& tables) {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    if (!f) return false;
    const ChannelMasks masks{f->Rmask, f->Gmask, f->Bmask};
    const bool usable = f->BytesPerPixel == 4 && UsableMasks(masks);
    if (usable) tables = TablesForMasks(masks, f->Amask);
    SDL_FreeFormat(f);
    return usable;
}

class X11Presenter final : public WindowPresenter {
public:
    explicit X11Presenter(SDL_Window* window) : window_(window) {}
    ~X11Presenter() override {
        if (stage_) SDL_FreeSurface(stage_);
    }
    bool PaintNow(const Surface& picture, const Rect& part) override;
    void Present(Surface& picture, const std::vector<Rect>& changes) override;
    bool HasPresented() const override { return tablesFormat_ != SDL_PIXELFORMAT_UNKNOWN; }
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const override;
    const char* PresentPath() const override { return "window surface"; }
    uint64_t RectanglesSent() const override { return sent_; }

private:
    void PresentWhole(Surface& picture);
    void Send();

    SDL_Window* window_;
    SDL_Surface* stage_ = nullptr;  // the frame in the window surface's format, for scaling
    Uint32 tablesFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    bool hasTables_ = false;  // false: a window format the tables cannot serve, SDL converts
    ConversionTables tables_;
    Presenter painter_{tables_};
    std::vector<Rect> written_;
    std::vector<SDL_Rect> rects_;
    // The window surface as the frame's parts are painted into it, and how many were.
    PixelTarget frame_;
    size_t partsPainted_ = 0;
    uint64_t sent_ = 0;
};

bool X11Presenter::PaintNow(const Surface& picture, const Rect& part) {
    if (partsPainted_ == 0) {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target || target->format->format != tablesFormat_ || !hasTables_ || needsWhole_ || SDL_MUSTLOCK(target))
            return false;
        frame_ = PixelTarget{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
        if (!painter_.ReadyForParts(frame_)) return false;
        written_.clear();
    }
    painter_.DrawPart(picture, part, frame_, written_);
    ++partsPainted_;
    return true;
}

// Brings the window up to date: only the changed parts, unless it needs the whole.
void X11Presenter::Present(Surface& picture, const std::vector<Rect>& changes) {
    const size_t painted = std::exchange(partsPainted_, 0);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    if (painted > 0 && painted == changes.size()) {
        const StageTimer timer(Stage::Present);
        MergeNearbyChanges(written_);
        Send();
        return;
    }
    if (target->format->format != tablesFormat_) {
        tablesFormat_ = target->format->format;
        hasTables_ = BuildTables(tablesFormat_, tables_);
        needsWhole_ = true;
    }
    if (!hasTables_) {
        PresentWhole(picture);
        return;
    }
    if (needsWhole_) painter_.Invalidate();
    needsWhole_ = false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    {
        const StageTimer timer(Stage::Convert);
        painter_.Draw(picture, changes,
                      PixelTarget{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h},
                      written_);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    const StageTimer timer(Stage::Present);
    Send();
}

// SDL sends the written rectangles, and waits for the X server to have taken them.
void X11Presenter::Send() {
    if (written_.empty()) return;
    sent_ += written_.size();
    rects_.clear();
    for (const Rect& r : written_) rects_.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

// The whole frame through SDL's blits, for a window format the tables cannot serve.
void X11Presenter::PresentWhole(Surface& picture) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // Only read by the blits below; SDL's surface wants a writable pointer.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(picture.Row(0)), ScreenWidth,
                                                            ScreenHeight, 16, ScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    if (!frame) return;
    const Rect fit = PictureRect(target->w, target->h);
    SDL_Rect place{fit.Left, fit.Top, fit.Width(), fit.Height()};
    if (place.w == ScreenWidth && place.h == ScreenHeight && place.x == 0 && place.y == 0) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    } else {
        // Convert once at full size, then stretch within one format (SDL's fast path).
        if (stage_ && stage_->format->format != target->format->format) {
            SDL_FreeSurface(stage_);
            stage_ = nullptr;
        }
        if (!stage_) stage_ = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, target->format->format);
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        if (stage_) {
            SDL_BlitSurface(frame, nullptr, stage_, nullptr);
            SDL_BlitScaled(stage_, nullptr, target, &place);
        }
    }
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_);
    needsWhole_ = false;
}

bool X11Presenter::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    rgb.resize(static_cast<size_t>(width) * height);
    SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* at = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes;
            Uint32 pixel = 0;
            std::memcpy(&pixel, at, std::min<size_t>(bytes, sizeof pixel));
            Uint8 r, g, b;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            rgb[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(r) << 16 | g << 8 | b;
        }
    SDL_UnlockSurface(surface);
    return true;
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeX11Presenter(SDL_Window* window) {
    // The shared picture where the X server can take it; SDL's window surface is made only
    // where it cannot (it would be a second picture of the window's size).
    if (auto shared = MakeX11SharedPresenter(window)) return shared;
    if (SDL_GetWindowSurface(window)) return std::make_unique<X11Presenter>(window);
    return MakeX11SharedPresenter(window, false);
}

}  // namespace platform
