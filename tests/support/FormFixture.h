// A game form for tests: headless, on virtual time, started as the game starts (FormCreate,
// then the display comes up on the title menu) in an asset tree, by the game's own host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FormHost.h"

class HeadlessForm {
public:
    // Changes into assetDir (the built asset tree by default) and starts the form there up
    // to the stage `last`. A start-up that fails before `last` is an error of the test,
    // unless errorsExpected; so is any error shown later.
    explicit HeadlessForm(const std::string& assetDir = ARDISLE_DATA_DIR, StartStage last = StartStage::Up,
                          bool errorsExpected = false);

    TForm1& operator*() { return host_.Form(); }
    TForm1* operator->() { return &host_.Form(); }
    FormHost& Host() { return host_; }

    // Frames as the loop draws them: counted by Timer1, only while the display can draw.
    void Frame(int count = 1);
    // Motion ticks, each only while Timer2 is enabled.
    void Tick(int count = 1);
    // The sound calls made since the last call (or the start).
    std::vector<platform::SoundCall> TakeSounds();

    platform::VirtualClock& Clock;
    // The texts of the errors shown so far, as the error box got them.
    std::vector<std::string> Errors;

private:
    HeadlessForm(std::unique_ptr<platform::VirtualClock> clock, const std::string& assetDir, StartStage last,
                 bool errorsExpected);

    bool errorsExpected_;
    FormHost host_;
    std::vector<platform::SoundCall> sounds_;
};

// A fresh copy of the built asset tree in a temporary folder, for tests that break it.
class AssetTreeCopy {
public:
    AssetTreeCopy();
    ~AssetTreeCopy();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};
