// The headless form of the tests and the throwaway copies of the asset tree.
#include "support/FormFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// Tests run without a window or a sound card, whatever the machine has. Set before any
// test starts, in every program that uses these fixtures.
const bool dummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

}  // namespace

HeadlessForm::HeadlessForm(const std::string& assetDir) {
    if (chdir(assetDir.c_str()) != 0) throw std::runtime_error("cannot enter " + assetDir);
    form_ = std::make_unique<TForm1>(Clock, /*headless=*/true);
    form_->DXWaveList1.Observer = [this](const platform::SoundCall& call) { sounds_.push_back(call); };
    form_->DXDraw1.Open();
    form_->FormCreate();
    form_->DXDraw1.Initialize();
}

void HeadlessForm::Frame(int count) {
    for (int i = 0; i < count; ++i) {
        if (!form_->Timer1.Enabled()) continue;
        form_->Timer1.CountTick();
        form_->Timer1Timer();
    }
}

void HeadlessForm::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        if (form_->Timer2.Enabled()) form_->Timer2Timer();
    }
}

std::vector<platform::SoundCall> HeadlessForm::TakeSounds() {
    std::vector<platform::SoundCall> taken;
    taken.swap(sounds_);
    return taken;
}

AssetTreeCopy::AssetTreeCopy() {
    char pattern[] = "/tmp/ardisle-assets-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    std::filesystem::copy(ARDISLE_DATA_DIR, path_, std::filesystem::copy_options::recursive);
}

AssetTreeCopy::~AssetTreeCopy() {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(path_, ignored);
}
