// Presenting on Wayland, where SDL has no window framebuffer: an SDL renderer with a
// streaming texture of the 640 x 480 picture. Only the changed parts are converted and
// uploaded, a frame that did not change is not presented at all, full screen scales by
// nearest pixel between black bars, and the present waits for the compositor's frame where
// the driver gives vsync.
#include <SDL.h>

#include <vector>

#include "Presenter.h"
#include "WindowPresenter.h"

namespace platform {

namespace {

class WaylandPresenter final : public WindowPresenter {
public:
    WaylandPresenter(SDL_Renderer* renderer, SDL_Texture* texture, const ConversionTables& tables)
        : renderer_(renderer), texture_(texture), tables_(tables), staged_(ScreenWidth * ScreenHeight) {}
    ~WaylandPresenter() override {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }
    void Present(Surface& picture, const std::vector<Rect>& changes) override;
    bool HasPresented() const override { return presented_; }
    const char* PresentPath() const override { return "SDL renderer"; }
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const override;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    ConversionTables tables_;
    // The picture as uploaded, in the texture's format: the converter writes here and each
    // changed part is sent from here.
    std::vector<uint32_t> staged_;
    Presenter painter_{tables_};
    std::vector<Rect> written_;
    bool presented_ = false;
};

void WaylandPresenter::Present(Surface& picture, const std::vector<Rect>& changes) {
    if (needsWhole_) painter_.Invalidate();
    needsWhole_ = false;
    painter_.Draw(picture, changes, PixelTarget{staged_.data(), ScreenWidth, ScreenWidth, ScreenHeight}, written_);
    if (written_.empty()) return;
    for (const Rect& r : written_) {
        const SDL_Rect part{r.Left, r.Top, r.Width(), r.Height()};
        SDL_UpdateTexture(texture_, &part, staged_.data() + static_cast<size_t>(r.Top) * ScreenWidth + r.Left,
                          ScreenWidth * 4);
    }
    // A presented buffer's content is gone once it is swapped: each present draws the whole.
    int outputW = ScreenWidth, outputH = ScreenHeight;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const Rect fit = PictureRect(outputW, outputH);
    const SDL_Rect place{fit.Left, fit.Top, fit.Width(), fit.Height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &place);
    SDL_RenderPresent(renderer_);
    presented_ = true;
}

bool WaylandPresenter::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    if (!presented_) return false;
    width = ScreenWidth;
    height = ScreenHeight;
    rgb.resize(staged_.size());
    for (size_t i = 0; i < staged_.size(); ++i) rgb[i] = staged_[i] & 0xFFFFFF;
    return true;
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeWaylandPresenter(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!texture) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // ARGB8888: alpha in the top byte, then red, green and blue.
    return std::make_unique<WaylandPresenter>(renderer, texture, TablesFor(16, 8, 0, 0xFF000000u));
}

}  // namespace platform
