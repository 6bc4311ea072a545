// What one frame of each busy screen costs, and one full capture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/EventLoop.h"
#include "app/FormHost.h"
#include "game/Board.h"
#include "platform/system/Error.h"
#include "platform/window/Input.h"

namespace {

struct BenchForm {
    BenchForm() {
        if (chdir(ARDISLE_DATA_DIR) != 0 || !host.Start()) std::abort();
        form = &host.Form();
    }
    FormHost host{std::make_unique<platform::VirtualClock>(), platform::Devices::Dummy, [](const std::string& message) {
                      std::fprintf(stderr, "frame_bench: %s\n", message.c_str());
                      std::abort();
                  }};
    TForm1* form = nullptr;
};

void MenuFrame(benchmark::State& state) {
    BenchForm bench;
    for (auto _ : state) bench.form->Timer1Timer();
}
BENCHMARK(MenuFrame);

void PlayFrame(benchmark::State& state) {
    BenchForm bench;
    bench.form->NewGame();
    for (int i = 0; i < 9; ++i) bench.form->NextLevel();  // level 10: ten balls
    for (auto _ : state) bench.form->Timer1Timer();
}
BENCHMARK(PlayFrame);

void MotionTickTenBalls(benchmark::State& state) {
    BenchForm bench;
    bench.form->NewGame();
    for (int i = 0; i < 9; ++i) bench.form->NextLevel();
    bench.form->Lives = 200;
    for (auto _ : state) bench.form->Timer2Timer();
}
BENCHMARK(MotionTickTenBalls);

void CaptureOfHalfTheField(benchmark::State& state) {
    BenchForm bench;
    bench.form->NewGame();
    TForm1& form = *bench.form;
    for (auto _ : state) {
        state.PauseTiming();
        form.PrepareBoard();
        form.Balls[0] = TBall{50, 50, 3, 3, 0, 0};
        for (int r = 1; r <= 41; ++r) GridCell(form, 31, r) = cellWall;
        form.Cross->Direction = dirVertical;
        form.Cross->PlusLength = form.Cross->MinusLength = -1;
        state.ResumeTiming();
        form.Cross->Capture();
    }
}
// Each capture needs a new board (untimed, a picture decoded), so the count is fixed.
BENCHMARK(CaptureOfHalfTheField)->Iterations(300);

}  // namespace

// The motion tick over 10 s of real time in play, run by the game's own event loop: ticks a
// second, 100 normally and 20 with Shift held. In a real window when run alone with DISPLAY
// set (frame_bench --benchmark_filter=TickRate), else on SDL's dummy video driver.
void TickRate(benchmark::State& state) {
    const bool slow = state.range(0) != 0;
    if (chdir(ARDISLE_DATA_DIR) != 0) std::abort();
    // A real window (with the player's own audio settings) where there is a display.
    const auto devices = std::getenv("DISPLAY") ? platform::Devices::Real : platform::Devices::Invisible;
    FormHost host(std::make_unique<platform::SteadyClock>(), devices, [](const std::string& message) {
        std::fprintf(stderr, "frame_bench: %s\n", message.c_str());
        std::abort();
    });
    if (!host.Start()) std::abort();
    TForm1& form = host.Form();
    const platform::Clock& clock = host.Clock();
    form.NewGame();
    form.Lives = 200;
    form.Score = 1000000;  // slow motion costs points while it lasts
    if (slow) form.DXInput1.SetHeld(platform::vkShift, true);
    int64_t ticks = 0, start = 0;
    const int64_t seconds = 10;
    form.Timer2.OnTimer = [&] {
        const int64_t now = clock.NowMicroseconds();
        if (ticks == 0) start = now;
        if (now - start >= seconds * 1000000) throw platform::ProgramEnd{};
        ++ticks;
        form.Timer2Timer();
    };
    for (auto _ : state) EventLoop(host).Run();
    state.counters["ticks_per_second"] = static_cast<double>(ticks) / seconds;
}
BENCHMARK(TickRate)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
