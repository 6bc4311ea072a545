// Any input in any screen: seeded legs of random keys (known and unknown codes), clicks,
// held Shift, ticks and frames, each leg begun on one screen after another (reached by its
// route), never crash the game, never leave the known screens, and keep the play rules'
// invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/system/Error.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"
#include "support/ScreenRoutes.h"

namespace {

uint16_t RandomKey(std::mt19937& rng) {
    // Letters of the console words, but few chances to spell EXIT, which would end the run.
    static const uint16_t known[] = {13, 13, 27, 32, 37, 38, 39, 40, 40, 16, 69, 73, 76, 78, 84, 70, 80, 79, 87};
    switch (rng() % 4) {
        case 0: return static_cast<uint16_t>(rng() % 65536);  // keys the game has no use for
        case 1: return static_cast<uint16_t>(65 + rng() % 26);
        default: return known[rng() % std::size(known)];
    }
}

}  // namespace

TEST(Monkey, RandomInputInEveryScreenKeepsTheGameSound) {
    const auto& routes = ScreenRoutes();
    for (int screen = gsMenu; screen <= LastScreen; ++screen)
        ASSERT_TRUE(routes[screen]) << "no way to screen " << screen;
    std::mt19937 rng(20261220);
    int programEnds = 0;
    std::array<bool, LastScreen + 1> seen{};
    constexpr int Screens = LastScreen - gsMenu + 1;
    constexpr int Legs = Screens, StepsPerLeg = 48000 / Legs;
    for (int run = 0; run < Legs; ++run) {
        HeadlessForm form;
        const int start = gsMenu + run % Screens;
        Follow(*routes[start], form);
        ASSERT_EQ(form->State, start) << "the route to screen " << start;
        // The explorer does not choose "Exit" in the menu, so that a run lasts.
        const auto press = [&](uint16_t key) {
            if (form->State == gsMenu && form->MenuIndex == 4 && key == platform::vkReturn) key = platform::vkDown;
            form->DXDraw1KeyDown(key);
        };
        try {
            for (int step = 0; step < StepsPerLeg; ++step) {
                // The screen this step's input is given in: a leg's first input counts for
                // the screen its route reached, even when that input leaves it.
                seen[form->State] = true;
                switch (rng() % 10) {
                    case 0: press(RandomKey(rng)); break;
                    case 1:
                        if (rng() % 50 == 0) {  // now and then a whole console word
                            static const char* words[] = {"NEXT", "NEX", "LIFEX", "POWER"};
                            if (form->State == gsPlay && !form->ConsoleOn) press(platform::vkSpace);
                            for (const char* c = words[rng() % std::size(words)]; *c; ++c) press(*c);
                            press(platform::vkReturn);
                        } else {
                            press(RandomKey(rng));
                        }
                        break;
                    case 2: {
                        const auto button = static_cast<platform::MouseButton>(rng() % 3);
                        int32_t x = static_cast<int32_t>(rng() % 640), y = static_cast<int32_t>(rng() % 480);
                        if (form->State == gsPlay && rng() % 2 == 0 && !form->Balls.empty()) {
                            // Right in front of a ball, where a wall is sure to be hit.
                            const TBall& ball = form->Balls[rng() % form->Balls.size()];
                            x = std::clamp(ball.X + 5 + 20 * (ball.DX > 0 ? 1 : -1), 0, 639);
                            y = std::clamp(ball.Y + 5, 0, 479);
                        }
                        form->DXDraw1MouseDown(button, x, y);
                        break;
                    }
                    case 3: form->DXInput1.SetHeld(platform::vkShift, rng() % 2 == 0); break;
                    case 4: form.Frame(); break;
                    default: form.Tick(); break;
                }
                ASSERT_GE(form->State, gsMenu) << "step " << step;
                ASSERT_LE(form->State, LastScreen) << "step " << step;
                if (form->State == gsPlay && form->Timer2.Enabled()) {
                    ASSERT_EQ(InvariantViolations(*form), "") << "run " << run << ", step " << step;
                }
            }
        } catch (const platform::ProgramEnd&) {
            ++programEnds;  // "Exit" or the console's EXIT: start again
        }
    }
    for (int screen = gsMenu; screen <= LastScreen; ++screen) EXPECT_TRUE(seen[screen]) << "screen " << screen;
    RecordProperty("ProgramEnds", programEnds);
}
