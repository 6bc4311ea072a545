// The screen draws a frame only where its drawing calls differ from the last frame's. Two
// games fed the same input, one drawing every call as it comes, show the same frames in
// every screen: the menu's balls, play with walls, captures and explosions, pause, the
// level's end, game over, options and about.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "platform/system/Error.h"
#include "support/FormFixture.h"
#include "support/ScreenRoutes.h"

namespace {

bool SameFrames(const platform::Surface& a, const platform::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * sizeof(uint16_t)) != 0) return false;
    return true;
}

}  // namespace

TEST(KeptDrawing, ShowsTheFramesOfDrawingEveryCallInEveryScreen) {
    const auto& routes = ScreenRoutes();
    for (int screen = gsMenu; screen <= LastScreen; ++screen)
        ASSERT_TRUE(routes[screen]) << "no way to screen " << screen;
    std::mt19937 rng(4242);
    std::array<bool, LastScreen + 1> seen{};
    int frames = 0;
    // A leg of random input from each screen in turn, reached by its route.
    constexpr int Screens = LastScreen - gsMenu + 1, StepsPerLeg = 7500 / Screens;
    for (int run = 0; run < Screens; ++run) {
        HeadlessForm kept, direct;
        direct->DXDraw1.KeepDrawingCalls(false);
        Follow(*routes[gsMenu + run], kept);
        Follow(*routes[gsMenu + run], direct);
        const auto both = [&](auto action) {
            action(*kept);
            action(*direct);
        };
        try {
            for (int step = 0; step < StepsPerLeg; ++step) {
                const unsigned what = rng() % 12;
                if (what < 4) {
                    kept.Frame();
                    direct.Frame();
                    ++frames;
                    ASSERT_TRUE(SameFrames(kept->DXDraw1.Presented(), direct->DXDraw1.Presented()))
                        << "run " << run << ", step " << step << ", screen " << static_cast<int>(kept->State);
                    ASSERT_GE(kept->State, gsMenu) << "run " << run << ", step " << step;
                    ASSERT_LE(kept->State, LastScreen) << "run " << run << ", step " << step;
                    seen[kept->State] = true;
                } else if (what < 8) {
                    kept.Tick();
                    direct.Tick();
                } else if (what < 10) {
                    static const uint16_t keys[] = {13, 13, 27, 32, 37, 38, 39, 40, 40, 40, 80, 78, 69, 88, 84};
                    uint16_t key = keys[rng() % std::size(keys)];
                    if (kept->State == gsMenu && kept->MenuIndex == 4 && key == platform::vkReturn)
                        key = platform::vkDown;
                    both([&](TForm1& form) { form.DXDraw1KeyDown(key); });
                } else if (what < 11 || kept->State != gsPlay) {
                    const auto button = rng() % 2 ? platform::MouseButton::Left : platform::MouseButton::Right;
                    auto x = static_cast<int32_t>(rng() % 640), y = static_cast<int32_t>(rng() % 430);
                    if (kept->State == gsPlay && !kept->Balls.empty() && rng() % 2) {
                        // Right in front of a ball: a wall broken, a life lost, at last the game.
                        const TBall& ball = kept->Balls[rng() % kept->Balls.size()];
                        x = std::clamp(ball.X + 5 + 20 * (ball.DX > 0 ? 1 : -1), 0, 639);
                        y = std::clamp(ball.Y + 5, 0, 429);
                    }
                    both([&](TForm1& form) { form.DXDraw1MouseDown(button, x, y); });
                } else if (rng() % 8 == 0) {
                    // The console's NEXT ends the level.
                    for (uint16_t key :
                         {uint16_t{32}, uint16_t{'N'}, uint16_t{'E'}, uint16_t{'X'}, uint16_t{'T'}, uint16_t{13}})
                        both([&](TForm1& form) { form.DXDraw1KeyDown(key); });
                }
            }
        } catch (const platform::ProgramEnd&) {
        }
    }
    for (int screen = gsMenu; screen <= LastScreen; ++screen)
        EXPECT_TRUE(seen[screen]) << "frames compared on screen " << screen;
    RecordProperty("FramesCompared", frames);
}
