// The display: up and down with its handlers, the frame drawn from its kept calls and
// compared with the last one presented, and only the changes handed to the window backend.
#include "Display.h"

#include "SdlWindow.h"
#include "platform/draw/DrawList.h"
#include "platform/present/Presenter.h"
#include "platform/system/FrameStages.h"

namespace platform {

bool WindowToDisplayPixel(int windowW, int windowH, int& x, int& y) {
    const Rect place = PictureRect(windowW, windowH);
    const int inX = x - place.Left, inY = y - place.Top;
    if (inX < 0 || inY < 0 || inX >= place.Width() || inY >= place.Height()) return false;  // on a black bar
    x = inX * Display::Width / place.Width();
    y = inY * Display::Height / place.Height();
    return true;
}

Display::Display(Devices devices) : drawList_(std::make_unique<DrawList>(screen_)) {
    if (devices == Devices::Dummy)
        window_ = std::make_unique<DummyWindow>();
    else
        window_ = std::make_unique<SdlWindow>(devices == Devices::Invisible);
    window_->PresentAgain = [this] {
        if (up_) window_->Present(presented_, changes_);
    };
}

Display::~Display() = default;

void Display::Open() { window_->Open(); }

void Display::KeepDrawingCalls(bool keep) { drawList_->KeepCalls(keep); }

void Display::Initialize() {
    if (up_) return;
    window_->BringUp(WindowMode{FullScreen, Caption, IconFile, WindowWidth, WindowHeight});
    screen_.SetSize(Width, Height);
    presented_.SetSize(Width, Height);
    up_ = true;
    if (OnInitialize) OnInitialize();
}

void Display::Finalize() {
    if (!up_) return;
    if (OnFinalize) OnFinalize();
    window_->TakeDown();
    up_ = false;
}

void Display::Flip() {
    if (!up_) return;
    // An unchanged frame is not sent to the window again: still screens cost nothing.
    changes_.clear();
    const bool sameSize = presented_.Width() == screen_.Width() && presented_.Height() == screen_.Height();
    // Each area the list draws is compared with the presented frame and its changed part
    // converted into the window's picture at once, while the area's pixels are in the cache.
    const auto compareAndPaint = [this](const Rect& area) {
        SplitStages::Turn(Stage::Compare);
        if (window_->FindAndPaintChangesNow(screen_, presented_, area, changes_)) return;
        const size_t known = changes_.size();
        FindChangesWithin(screen_, presented_, area, changes_);
        SplitStages::Turn(Stage::Convert);
        for (size_t i = known; i < changes_.size(); ++i) window_->PaintNow(presented_, changes_[i]);
    };
    if (!drawList_->Finish(areas_, sameSize ? compareAndPaint : std::function<void(const Rect&)>()) || !sameSize) {
        const StageTimer timer(Stage::Compare);
        FindChanges(screen_, presented_, changes_);
    }
    window_->Present(presented_, changes_);
    FrameStages::FrameDone();
}

void Display::WindowSize(int& width, int& height) const {
    if (window_->WindowSize(width, height)) return;
    width = WindowWidth;
    height = WindowHeight;
}

bool Display::PollEvent(Event& event) { return window_->PollEvent(event); }

bool Display::WaitEvent(Event& event, int timeoutMs) { return window_->WaitEvent(event, timeoutMs); }

bool Display::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    return window_->WindowPixels(rgb, width, height);
}

}  // namespace platform
