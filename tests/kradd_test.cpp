// Explosions: slots taken and reused, trimmed when the last ones end, a full list, and
// the 25 frames drawn centred on the cell's top-left corner and clipped at the screen.
#include <gtest/gtest.h>

#include "assets/AssetTables.h"
#include "support/FormFixture.h"

namespace {

// Drives the form's explosion list by hand, without the frame loop. Google Test builds a new
// fixture for each test, so each starts with its own form. Add fills a slot at frame 0,
// DrawAndAdvance draws the live slots and moves them one frame on, and a slot whose Frame is -1 is
// free. Count is one past the last live slot, not the number of live ones, so it can take in free
// slots.
class Explosions : public ::testing::Test {
protected:
    TKradd& list() { return *form->Explosions; }
    HeadlessForm form;
};

}  // namespace

TEST_F(Explosions, AddOnAnEmptyListTakesSlotZero) {
    list().Add(12, 34);
    ASSERT_EQ(list().Count, 1);
    EXPECT_EQ(list().Slots[0].Col, 12);
    EXPECT_EQ(list().Slots[0].Row, 34);
    EXPECT_EQ(list().Slots[0].Frame, 0);
}

// After 24 draws the slot stands at frame 24, the last of 0 to 24. The 25th draw ends it and
// brings Count to 0, yet the slot can still be read because trimming leaves the storage.
TEST_F(Explosions, AnExplosionIsDrawn25TimesThenItsSlotIsFree) {
    list().Add(30, 20);
    for (int i = 0; i < 24; ++i) list().DrawAndAdvance();
    ASSERT_EQ(list().Count, 1);
    EXPECT_EQ(list().Slots[0].Frame, 24);
    list().DrawAndAdvance();
    EXPECT_EQ(list().Count, 0);
    EXPECT_EQ(list().Slots[0].Frame, -1);
}

TEST_F(Explosions, LowestFreeSlotIsReused) {
    list().Add(1, 1);
    for (int i = 0; i < 5; ++i) list().DrawAndAdvance();
    list().Add(2, 2);
    // The first explosion has 5 draws behind it, so 20 more end it while the second reaches only
    // frame 20.
    for (int i = 0; i < 20; ++i) list().DrawAndAdvance();
    // Slot 0 has ended, slot 1 still runs, so the count stays.
    EXPECT_EQ(list().Count, 2);
    EXPECT_EQ(list().Slots[0].Frame, -1);
    EXPECT_EQ(list().Slots[1].Frame, 20);
    list().Add(3, 3);
    EXPECT_EQ(list().Count, 2);
    EXPECT_EQ(list().Slots[0].Col, 3);
    EXPECT_EQ(list().Slots[0].Frame, 0);
}

TEST_F(Explosions, TrailingFreeSlotsAreTrimmed) {
    list().Add(1, 1);
    list().Add(2, 2);
    list().Add(3, 3);
    list().Remove(0);
    list().Remove(1);
    EXPECT_EQ(list().Count, 3) << "slot 2 is still live";
    // Ending slot 2 must take Count from 3 straight to 0, past slots 1 and 0 that were freed
    // earlier.
    for (int i = 0; i < 25; ++i) list().DrawAndAdvance();
    EXPECT_EQ(list().Count, 0);
    EXPECT_EQ(list().Slots.size(), 3u) << "the slots themselves are kept";
}

TEST_F(Explosions, FullListDropsTheNewExplosion) {
    // Columns stay within 1 to 60 and the row is 5, so the later explosion at 61, 40 can be told
    // from these.
    for (int i = 0; i < 255; ++i) list().Add(static_cast<uint8_t>(i % 60 + 1), 5);
    ASSERT_EQ(list().Count, 255);
    list().DrawAndAdvance();
    list().Add(61, 40);
    EXPECT_EQ(list().Count, 255);
    EXPECT_EQ(list().Slots.size(), 255u);
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(list().Slots[i].Frame, 1) << "slot " << i << " was not replaced";
        EXPECT_EQ(list().Slots[i].Row, 5) << "slot " << i;
    }
    // Once one slot ends the next explosion has room again.
    list().Remove(100);
    list().Add(61, 40);
    EXPECT_EQ(list().Slots[100].Col, 61);
    EXPECT_EQ(list().Slots[100].Frame, 0);
}

TEST_F(Explosions, ClearEmptiesTheListAndTheNextAddStartsAgainAtOneSlot) {
    list().Add(1, 1);
    list().Add(2, 2);
    // Unlike trimming, Clear gives up the slots too: the next Add leaves a size of 1, not 2.
    list().Clear();
    EXPECT_EQ(list().Count, 0);
    list().Add(3, 3);
    EXPECT_EQ(list().Count, 1);
    EXPECT_EQ(list().Slots.size(), 1u);
    EXPECT_EQ(list().Slots[0].Col, 3);
}

TEST_F(Explosions, FramesAreDrawnCentredOnTheCellCornerAndClipped) {
    const platform::Surface& strip = form->DXImageList1[imgKradd].Picture;
    ASSERT_EQ(strip.Width(), 25 * 64);
    ASSERT_EQ(strip.Height(), 64);
    struct Case {
        const char* what;
        uint8_t col, row;
        int frames;  // draws before the one checked
    };
    // Column 1 puts the left edge at 10 - 32 = -22, so 22 sprite columns are cut. Column 63, row 0
    // gives 598 and -32: 22 columns are cut on the right and 32 rows at the top.
    const Case cases[] = {{"in the middle, frame 0", 30, 20, 0},
                          {"in the middle, frame 12", 30, 20, 12},
                          {"column 1, clipped on the left", 1, 20, 3},
                          {"top right corner, frame 10", 63, 0, 10}};
    platform::Surface& screen = form->DXDraw1.Screen();
    for (const Case& c : cases) {
        list().Clear();
        list().Add(c.col, c.row);
        for (int i = 0; i < c.frames; ++i) list().DrawAndAdvance();
        screen.Fill(0x1234);
        list().DrawAndAdvance();
        const int left = c.col * 10 - 32, top = c.row * 10 - 32;
        int drawn = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int sx = x - left, sy = y - top;
                uint16_t expected = 0x1234;
                if (sx >= 0 && sx < 64 && sy >= 0 && sy < 64) {
                    // A strip pixel of 0 is transparent and leaves the background.
                    const uint16_t p = strip.Pixel(c.frames * 64 + sx, sy);
                    if (p != 0) expected = p;
                }
                drawn += expected != 0x1234;
                ASSERT_EQ(screen.Pixel(x, y), expected) << c.what << " at " << x << "," << y;
            }
        }
        EXPECT_GT(drawn, 0) << c.what;
    }
}

// The slots follow the order of the Hit calls, not of the columns: 22 comes before 18.
TEST_F(Explosions, HitsInOneTickAddOneExplosionEachInTheirOrder) {
    form->NewGame();
    form->Cross->Launch(20, 20, dirHorizontal);
    form->Timer2Timer();
    form->Timer2Timer();  // arms over columns 18..22
    form->Explosions->Clear();
    form->Cross->Hit(22, 20);
    form->Cross->Hit(18, 20);
    ASSERT_EQ(list().Count, 2);
    EXPECT_EQ(list().Slots[0].Col, 22);
    EXPECT_EQ(list().Slots[1].Col, 18);
}
