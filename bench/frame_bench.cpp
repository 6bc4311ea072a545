// What one frame of each busy screen costs, and one full capture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "app/FormHost.h"

namespace {

struct BenchForm {
    BenchForm() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (chdir(ARDISLE_DATA_DIR) != 0 || !host.Start()) std::abort();
        form = &host.Form();
    }
    FormHost host{std::make_unique<platform::VirtualClock>(), /*headless=*/true, [](const std::string& message) {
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
        for (int r = 1; r <= 41; ++r) form.GridCell(31, r) = cellWall;
        form.Cross->Direction = dirVertical;
        form.Cross->PlusLength = form.Cross->MinusLength = -1;
        state.ResumeTiming();
        form.Cross->Capture();
    }
}
BENCHMARK(CaptureOfHalfTheField);

}  // namespace
