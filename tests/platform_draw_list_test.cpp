// Keeping a frame's drawing calls and drawing only where they differ from the last frame's
// gives, frame after frame, exactly the pixels of drawing every call as it comes; and the
// areas it gives hold every pixel that changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/draw/DrawList.h"

namespace {

using platform::Rect;
using platform::Surface;

constexpr int W = 640, H = 480;

// Fills count rectangles of 1 to 40 by 1 to 30 pixels at random places. They may reach past the
// right and bottom edges, where FillRect has to cut them. The surface must not be empty, as its
// width and height are divisors here.
void Scribble(Surface& surface, std::mt19937& random, int count) {
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(random() % surface.Width()), y = static_cast<int>(random() % surface.Height());
        const auto raw = static_cast<uint16_t>(random() % 4 == 0 ? 0 : random() & 0xFFFF);  // some key pixels
        surface.FillRect(Rect{x, y, x + 1 + static_cast<int>(random() % 40), y + 1 + static_cast<int>(random() % 30)},
                         raw);
    }
}

// A frame much like a screen's: a background, a picture, moving sprites, a blended panel
// and a wave; `moved` shifts the sprites, so that consecutive frames share most calls.
void DrawFrame(Surface& target, const Surface& picture, const Surface& board, const Surface& sprite, int moved,
               int variant) {
    target.Fill(0);
    target.Draw(0, 0, board, true);
    target.CopyRect(400, 20, picture, Rect{10, 10, 200, 150}, false);
    // Column i * 7 + moved * 3 wraps within 80, and rows shift by moved * (i % 3), so every third
    // sprite moves sideways only. For i = 1 and moved = 5 the place is 60 + 22 = 82, 10 + 5 = 15.
    // The first sprite starts at row -10 and is partly cut off at the top when it has not moved
    // down.
    for (int i = 0; i < 24; ++i)
        target.Draw(60 + (i * 7 + moved * 3) % 80, i * 20 - 10 + (moved * (i % 3)) % 30, sprite, true);
    // A blend reads what is already in the target, so its result depends on every call before it
    // that touches this rectangle.
    platform::AlphaCopy(target, Rect{170, 170, 470, 310}, picture, 100);
    if (variant % 3 == 0)
        platform::WaveCopy(target, 200, 330, 150, 60, sprite, Rect{0, 0, sprite.Width(), sprite.Height()}, true, 6, 40,
                           moved);
    // Row 479 lies inside the fill that follows, so this call differs between frames without
    // showing in the finished one.
    if (variant % 4 == 1) target.SetPixel(639, 479, static_cast<uint16_t>(moved * 977));
    target.FillRect(Rect{0, 430, 640, 480}, 0x4208);
}

// One frame's disturbance. An empty function is skipped; ChangeBoard runs once for the frame, the
// other two once for each target.
struct Step {
    const char* Name;
    // Before the frame: to the board (one surface read by both targets), to each target;
    // and within the frame, after its calls.
    std::function<void(Surface& board, std::mt19937& random)> ChangeBoard;
    std::function<void(Surface& target)> BeforeFrame;
    std::function<void(Surface& target)> WithinFrame;
    // Adds 1 to moved for this step alone, so the sprites shift here and shift back in the step
    // after it.
    bool SpritesMove = false;
};

}  // namespace

// Two surfaces get the same calls: one has a DrawList that keeps them until Finish, the other
// draws at once. After each step every pixel must agree.
TEST(DrawList, KeptCallsGiveThePixelsOfDrawingEveryCall) {
    // The fixed seed makes each run draw the same scribbles, so a failure can be repeated.
    std::mt19937 random(71);
    Surface picture(320, 240), board(W, 430), sprite(12, 12);
    Scribble(picture, random, 300);
    Scribble(board, random, 300);
    Scribble(sprite, random, 20);

    // The order matters: each step is judged against the frame the step before it left, and the
    // last one leads into the first of the next round.
    const std::vector<Step> steps = {
        {"first frame", {}, {}, {}},
        {"the same frame", {}, {}, {}},
        {"sprites moved", {}, {}, {}, true},
        {"the board changed in two places",
         [](Surface& b, std::mt19937&) {
             b.FillRect(Rect{5, 5, 9, 300}, 0x1234);
             b.FillRect(Rect{600, 400, 640, 430}, 0);
         },
         {},
         {}},
        {"the board changed in many places", [](Surface& b, std::mt19937& r) { Scribble(b, r, 40); }, {}, {}},
        {"the target read within the frame", {}, {}, [](Surface& t) { (void)t.Pixel(100, 100); }},
        {"the target written by hand within the frame", {}, {}, [](Surface& t) { t.WriteRow(77)[300] = 0xF800; }},
        {"a frame after a hand-written one", {}, {}, {}},
        {"the board written by hand", [](Surface& b, std::mt19937&) { b.WriteRow(200)[200] = 0x07E0; }, {}, {}},
        {"the target resized", {}, [](Surface& t) { t.SetSize(W, H); }, {}},
        {"the same frame again", {}, {}, {}},
    };

    Surface kept(W, H), direct(W, H);
    platform::DrawList list(kept);
    std::vector<Rect> areas;
    std::vector<uint16_t> lastFrame(static_cast<size_t>(W) * H, 0);
    for (int round = 0; round < 4; ++round) {
        for (size_t s = 0; s < steps.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << steps[s].Name);
            const Step& step = steps[s];
            // Done once and before either target draws, so both read the same board.
            if (step.ChangeBoard) step.ChangeBoard(board, random);
            const int moved = round * 5 + (step.SpritesMove ? 1 : 0);
            for (Surface* target : {&kept, &direct}) {
                if (step.BeforeFrame) step.BeforeFrame(*target);
                // The variant goes up with each step, so the wave and the corner pixel come and go
                // even between steps whose sprites stand still.
                DrawFrame(*target, picture, board, sprite, moved, round + static_cast<int>(s));
                if (step.WithinFrame) step.WithinFrame(*target);
            }
            // False means that the areas do not describe a change from the last frame; the area
            // check is then skipped, but the pixels are still compared.
            const bool fromLast = list.Finish(areas);

            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const uint16_t was = lastFrame[static_cast<size_t>(y) * W + x];
                    ASSERT_EQ(kept.Pixel(x, y), direct.Pixel(x, y)) << "at " << x << ", " << y;
                    // The areas may hold unchanged pixels too; what they must not do is miss a
                    // changed one.
                    if (!fromLast || kept.Pixel(x, y) == was) continue;
                    const bool inArea = std::any_of(areas.begin(), areas.end(), [&](const Rect& a) {
                        return x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom;
                    });
                    ASSERT_TRUE(inArea) << "changed outside the areas at " << x << ", " << y;
                }
            // Taken only after the checks, which need the frame before this one.
            for (int y = 0; y < H; ++y)
                std::copy_n(std::as_const(kept).Row(y), W, lastFrame.begin() + static_cast<std::ptrdiff_t>(y) * W);
        }
    }
}

TEST(DrawList, AnUnchangedFrameGivesNoAreasAndAMovedSpriteOnlyItsOwn) {
    Surface picture(W, H), sprite(10, 10), target(W, H);
    picture.Fill(0x1111);
    sprite.Fill(0xFFFF);
    platform::DrawList list(target);
    std::vector<Rect> areas;
    // Draws a whole frame with the sprite at column x and leaves the changed areas in areas.
    const auto frame = [&](int x) {
        target.Draw(0, 0, picture, false);
        target.Draw(x, 100, sprite, true);
        return list.Finish(areas);
    };
    EXPECT_FALSE(frame(100));  // the first frame: all of it is new
    ASSERT_TRUE(frame(100));
    EXPECT_TRUE(areas.empty());
    ASSERT_TRUE(frame(140));
    // The sprite's old and new places, in tiles of 8 x 4: columns 96..112 and 136..152, rows
    // 100..112.
    int64_t area = 0;
    // Adds up to 384. Areas that overlapped would be counted twice and exceed it, so the sum also
    // shows that they do not.
    for (const Rect& a : areas) area += int64_t{a.Width()} * a.Height();
    EXPECT_EQ(area, (16 + 16) * 12);
    EXPECT_EQ(target.Pixel(140, 100), 0xFFFF);
    // The sprite's old place shows the picture again.
    EXPECT_EQ(target.Pixel(100, 100), 0x1111);
}

TEST(DrawList, ASourceChangedOrFreedWithinTheFrameIsDrawnAsItWasWhenCalled) {
    Surface target(W, H);
    platform::DrawList list(target);
    std::vector<Rect> areas;
    {
        Surface source(20, 20);
        source.Fill(0x0F0F);
        target.Draw(0, 0, source, false);
        source.Fill(0xF0F0);  // after the call: the call still shows the old pixels
        target.Draw(40, 0, source, false);
    }  // freed before the frame ends
    // The source no longer exists here, so neither kept call may still depend on its pixels.
    list.Finish(areas);
    EXPECT_EQ(target.Pixel(5, 5), 0x0F0F);
    EXPECT_EQ(target.Pixel(45, 5), 0xF0F0);

    // Two targets keeping calls on one source: a change of it draws both lists' calls first.
    Surface other(W, H), source(20, 20);
    platform::DrawList otherList(other);
    source.Fill(0x0F0F);
    target.Draw(0, 0, source, false);
    other.Draw(0, 0, source, false);
    // One change must settle the calls waiting in both lists, though each list is finished
    // separately.
    source.Fill(0xF0F0);
    list.Finish(areas);
    otherList.Finish(areas);
    EXPECT_EQ(target.Pixel(5, 5), 0x0F0F);
    EXPECT_EQ(other.Pixel(5, 5), 0x0F0F);
}

// Nothing is drawn under the panel, so each frame blends onto the result of the one before and the
// pixel keeps its history. Equal calls therefore do not mean an equal picture, and the list must
// not skip them.
TEST(DrawList, ABlendOverTheLastFrameGoesOnBlendingAsDrawnEveryCall) {
    Surface panel(100, 60), kept(W, H), direct(W, H);
    panel.Fill(0xFFFF);
    platform::DrawList list(kept);
    std::vector<Rect> areas;
    for (int frame = 0; frame < 5; ++frame) {
        for (Surface* target : {&kept, &direct}) platform::AlphaCopy(*target, Rect{10, 10, 110, 70}, panel, 60);
        list.Finish(areas);
        EXPECT_EQ(kept.Pixel(50, 40), direct.Pixel(50, 40)) << "frame " << frame;
    }
    // Keeps the comparison from passing merely because nothing was drawn on either surface.
    EXPECT_NE(direct.Pixel(50, 40), 0);
}

// The board hides the last frame, so the blend starts from 0x1234 each time and gives the same
// result. A key pixel is left out of the board's copy, so there the panel blends onto its own
// earlier result and the frame goes on changing.
TEST(DrawList, ABlendOverAnOpaqueCopyIsDrawnOnceAndOverKeyPixelsGoesOnBlending) {
    Surface panel(100, 60), board(W, H);
    panel.Fill(0xFFFF);
    board.Fill(0x1234);
    struct Case {
        const char* Name;
        bool KeyPixelUnderThePanel;
    };
    for (const Case& c : {Case{"no key pixel", false}, Case{"a key pixel", true}}) {
        SCOPED_TRACE(c.Name);
        // The point is inside the panel's rectangle. The board is shared by both cases, so the
        // pixel is set either way.
        board.SetPixel(50, 40, c.KeyPixelUnderThePanel ? 0 : 0x1234);
        Surface kept(W, H), direct(W, H);
        platform::DrawList list(kept);
        std::vector<Rect> areas;
        for (int frame = 0; frame < 4; ++frame) {
            for (Surface* target : {&kept, &direct}) {
                target->Draw(0, 0, board, true);
                platform::AlphaCopy(*target, Rect{10, 10, 110, 70}, panel, 60);
            }
            const bool fromLast = list.Finish(areas);
            for (int y = 0; y < H; y += 10)
                for (int x = 0; x < W; x += 10) ASSERT_EQ(kept.Pixel(x, y), direct.Pixel(x, y)) << x << ", " << y;
            ASSERT_EQ(kept.Pixel(50, 40), direct.Pixel(50, 40)) << "frame " << frame;
            // The first frame has no earlier one to be equal to.
            if (frame > 0) {
                EXPECT_EQ(fromLast && areas.empty(), !c.KeyPixelUnderThePanel) << "frame " << frame;
            }
        }
    }
}
