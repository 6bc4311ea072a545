// The headless form of the tests and the throwaway copies of the asset tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/FormFixture.h"

// Runs the game's host on dummy devices and virtual time, so frames and ticks pass when a test
// asks for them. Construction enters the asset tree, creates the form, then starts it up to the
// wanted stage, while errors and sound calls collect in the fixture. A copied tree lasts as long
// as its object.
HeadlessForm::HeadlessForm(const std::string& assetDir, StartStage last, bool errorsExpected)
    : HeadlessForm(std::make_unique<platform::VirtualClock>(), assetDir, last, errorsExpected) {}

// Clock is declared before host_, so it binds to the clock object before the pointer is moved; the
// object itself stays where it is.
HeadlessForm::HeadlessForm(std::unique_ptr<platform::VirtualClock> clock, const std::string& assetDir, StartStage last,
                           bool errorsExpected)
    : Clock(*clock),
      errorsExpected_(errorsExpected),
      host_(std::move(clock), platform::Devices::Dummy, [this](const std::string& message) {
          Errors.push_back(message);
          if (!errorsExpected_) ADD_FAILURE() << "error shown: " << message;
      }) {
    if (chdir(assetDir.c_str()) != 0) throw std::runtime_error("cannot enter " + assetDir);
    if (!host_.Start(StartStage::Created)) throw std::runtime_error("the form could not be created");
    // Hooked between the two starts: the form must exist first, and sounds of the later stages are
    // then recorded too.
    host_.Form().DXWaveList1.Observer = [this](const platform::SoundCall& call) { sounds_.push_back(call); };
    if (!host_.Start(last) && !errorsExpected_) throw std::runtime_error("the form could not start");
}

void HeadlessForm::Frame(int count) {
    for (int i = 0; i < count; ++i) host_.Frame();
}

void HeadlessForm::Tick(int count) {
    for (int i = 0; i < count; ++i) host_.Tick();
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
    // Leaves the tree before deleting it, so the process doesn't stay in a removed folder.
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(path_, ignored);
}
