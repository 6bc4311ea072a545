// Where a frame's CPU goes, stage by stage, for the measuring scripts in bench/: off unless
// ARDISLE_STAGES names a file, which gets the mean per frame of each stage at the end.
// (Internal to the platform.) Thread CPU costs a system call (~0.3 us) to read, so stages
// that alternate many times within a frame are timed on the steady clock and their sum is
// scaled to the thread CPU of the whole loop (see SplitStages).
#pragma once

#include <cstdint>

namespace platform {

enum class Stage : uint8_t { KeepCalls, DrawMarked, Compare, Convert, Present, WakeAndPump, Count };

class FrameStages {
public:
    static bool On() { return on_; }
    static int64_t ThreadNanoseconds();
    static int64_t SteadyNanoseconds();
    static void Add(Stage stage, int64_t nanoseconds);
    // A frame has been presented.
    static void FrameDone();

private:
    static bool on_;
};

// Thread CPU of a scope, added to a stage.
class StageTimer {
public:
    explicit StageTimer(Stage stage)
        : stage_(stage), start_(FrameStages::On() ? FrameStages::ThreadNanoseconds() : 0) {}
    ~StageTimer() {
        if (FrameStages::On()) FrameStages::Add(stage_, FrameStages::ThreadNanoseconds() - start_);
    }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    Stage stage_;
    int64_t start_;
};

// Stages taking turns within one loop: each turn on the steady clock, the total on thread
// CPU, the turns' shares of it given to their stages at the end.
class SplitStages {
public:
    SplitStages();
    ~SplitStages();
    void Now(Stage stage);
    // The same on the innermost SplitStages of the moment, if any.
    static void Turn(Stage stage) {
        if (innermost_) innermost_->Now(stage);
    }
    SplitStages(const SplitStages&) = delete;
    SplitStages& operator=(const SplitStages&) = delete;

private:
    static SplitStages* innermost_;
    SplitStages* outer_ = nullptr;
    int64_t threadStart_ = 0, turnStart_ = 0;
    Stage current_ = Stage::Count;
    int64_t steady_[static_cast<int>(Stage::Count)] = {};
};

}  // namespace platform
