// The optional per-stage timing of frames (FrameStages.h), written out at the program's end.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Error.h"
#include "Files.h"
#include "FrameStages.h"

namespace platform {

namespace {

// Adds up the time frames spend in each stage and writes the averages to the file named by
// ARDISLE_STAGES when the static totals are destroyed at exit. SplitStages times its stages on the
// steady clock, then shares out the thread's processor time in the same proportions through
// FrameStages::Add. The totals and the chain of splits are plain shared data without a lock, so
// calls belong on one thread.
constexpr int stageCount = static_cast<int>(Stage::Count);
const char* const stageNames[stageCount] = {"keep and compare the calls",
                                            "draw the marked tiles",
                                            "compare (and convert, in one pass)",
                                            "convert (on its own)",
                                            "present",
                                            "wake-up and pump"};

struct Totals {
    std::string File;
    int64_t Stage[stageCount] = {};
    int64_t Frames = 0;
    int64_t FirstFrameThread = 0, LastFrameThread = 0;

    ~Totals() {
        if (File.empty() || Frames < 2) return;
        // The first FrameDone only sets the starting point, so 101 frames counted give 100
        // measured ones; with fewer than two there is nothing to divide by.
        const double frames = static_cast<double>(Frames - 1);
        std::string text = Format("frames %lld\n", static_cast<long long>(Frames));
        for (int i = 0; i < stageCount; ++i)
            text += Format("%-34s %8.1f us\n", stageNames[i], Stage[i] / frames / 1000.0);
        text += Format("%-34s %8.1f us\n", "main thread, all of it",
                       (LastFrameThread - FirstFrameThread) / frames / 1000.0);
        const std::string problem = WriteOutputFile(File, text.data(), text.size());
        if (!problem.empty()) {
            std::fprintf(stderr, "ardisle: Cannot create file %s: %s.\n", File.c_str(), problem.c_str());
            std::fflush(stderr);
        }
    }
};

Totals& TheTotals() {
    static Totals totals = [] {
        Totals t;
        if (const char* file = std::getenv("ARDISLE_STAGES")) t.File = file;
        return t;
    }();
    return totals;
}

int64_t Read(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

// Read once during static initialisation: changing the variable later has no effect. The call also
// constructs the totals.
bool FrameStages::on_ = !TheTotals().File.empty();

int64_t FrameStages::ThreadNanoseconds() { return Read(CLOCK_THREAD_CPUTIME_ID); }
int64_t FrameStages::SteadyNanoseconds() { return Read(CLOCK_MONOTONIC); }

void FrameStages::Add(Stage stage, int64_t nanoseconds) {
    // Counted from the first frame on, so that start-up is not in the figures.
    if (TheTotals().Frames > 0) TheTotals().Stage[static_cast<int>(stage)] += nanoseconds;
}

void FrameStages::FrameDone() {
    if (!on_) return;
    Totals& t = TheTotals();
    const int64_t now = ThreadNanoseconds();
    if (t.Frames++ == 0) t.FirstFrameThread = now;
    t.LastFrameThread = now;
}

SplitStages* SplitStages::innermost_ = nullptr;

SplitStages::SplitStages() {
    if (!FrameStages::On()) return;
    outer_ = innermost_;
    innermost_ = this;
    threadStart_ = FrameStages::ThreadNanoseconds();
    turnStart_ = FrameStages::SteadyNanoseconds();
}

void SplitStages::Now(Stage stage) {
    if (!FrameStages::On()) return;
    const int64_t now = FrameStages::SteadyNanoseconds();
    // Stage::Count stands for no stage: time passed under it is charged to nothing, and it would
    // index past the end of steady_.
    if (current_ != Stage::Count) steady_[static_cast<int>(current_)] += now - turnStart_;
    turnStart_ = now;
    current_ = stage;
}

SplitStages::~SplitStages() {
    if (!FrameStages::On()) return;
    // Gives the place back to the enclosing split, so nested splits must end in reverse order.
    innermost_ = outer_;
    // Charges the last open stage before the sums are taken.
    Now(Stage::Count);
    const int64_t thread = FrameStages::ThreadNanoseconds() - threadStart_;
    int64_t steady = 0;
    for (int64_t s : steady_) steady += s;
    if (steady <= 0) return;
    // A stage with 2 ms of 8 ms steady time gets 1.5 ms of 6 ms thread time. Multiplying first
    // keeps the integer division from cutting the share to 0.
    for (int i = 0; i < stageCount; ++i) FrameStages::Add(static_cast<Stage>(i), steady_[i] * thread / steady);
}

}  // namespace platform
