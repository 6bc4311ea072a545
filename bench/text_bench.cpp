// What a line of text costs on the options screen, by its length: a theme name of any
// length should cost what fits on the screen, not what the file holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/draw/Canvas.h"
#include "platform/draw/Surface.h"

namespace {

void ThemeNameOfLength(benchmark::State& state) {
    platform::Surface screen(640, 480);
    platform::Canvas& canvas = screen.GetCanvas();
    canvas.Font.Bold = true;
    canvas.Brush.Clear = true;
    const std::string name(static_cast<size_t>(state.range(0)), 'W');
    for (auto _ : state) canvas.TextOut(215, 250, name);  // where the options screen puts it
}
BENCHMARK(ThemeNameOfLength)->Arg(6)->Arg(1000)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
