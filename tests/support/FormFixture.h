// A game form for tests: headless, on virtual time, started as the game starts (FormCreate,
// then the display comes up on the title menu) in an asset tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Form.h"

class HeadlessForm {
public:
    // Changes into assetDir (the built asset tree by default) and starts the form there.
    explicit HeadlessForm(const std::string& assetDir = ARDISLE_DATA_DIR);

    TForm1& operator*() { return *form_; }
    TForm1* operator->() { return form_.get(); }

    // Frames as the loop draws them: counted by Timer1, only while it is enabled.
    void Frame(int count = 1);
    // Motion ticks, each only while Timer2 is enabled.
    void Tick(int count = 1);
    // The sound calls made since the last call (or the start).
    std::vector<platform::SoundCall> TakeSounds();

    platform::VirtualClock Clock;

private:
    std::unique_ptr<TForm1> form_;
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
