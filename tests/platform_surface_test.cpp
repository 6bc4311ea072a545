// Surfaces: raw fills keep 16 bits, copies are clipped to both surfaces and skip the
// colour key 0 when transparent, and canvas colours convert by truncation.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/draw/Canvas.h"
#include "platform/draw/PixelRows.h"
#include "platform/draw/Surface.h"
#include "support/SurfaceText.h"

namespace {

using platform::Rect;
using platform::Surface;

// '.' for 0, else the value's last hex digit.
std::string Picture(const Surface& surface) {
    // Only the low four bits are shown, so 0x4545 prints as 5. A nonzero value such as 0x10 would
    // print as 0, which stays distinct from the '.' of a true zero.
    return SurfaceText(surface, [](uint16_t v) { return v == 0 ? '.' : "0123456789abcdef"[v & 0xF]; });
}

// A 3 x 2 source: 1 2 3 / 4 0 6, with a key pixel in the middle of its lower row.
void MakeSource(Surface& source) {
    source.SetSize(3, 2);
    uint16_t values[6] = {1, 2, 3, 4, 0, 6};
    // The index runs row by row: i % 3 is the column and i / 3 the row, so i = 4 puts the 0 at
    // column 1, row 1.
    for (int i = 0; i < 6; ++i) source.SetPixel(i % 3, i / 3, values[i]);
}

TEST(Surface, FillsKeepTheLow16BitsOfTheRawValue) {
    Surface surface(4, 3);
    surface.Fill(0x454545);
    EXPECT_EQ(surface.Pixel(0, 0), 0x4545);
    EXPECT_EQ(surface.Pixel(3, 2), 0x4545);
    // The right and bottom edges are exclusive and the rectangle is clipped to the 4 x 3 surface,
    // which leaves columns 0 to 1 of rows 1 to 2. Of 0x10001 only the low half, 1, is stored.
    surface.FillRect(Rect{-2, 1, 2, 9}, 0x10001);
    EXPECT_EQ(Picture(surface),
              "5555\n"
              "1155\n"
              "1155\n");
}

TEST(Surface, SetSizeMakesTheContentBlack) {
    Surface surface(2, 2);
    surface.Fill(7);
    surface.SetSize(3, 1);
    EXPECT_EQ(Picture(surface), "...\n");
    // Filling again makes old pixels visible if a SetSize to the unchanged size were to return
    // without clearing.
    surface.Fill(7);
    surface.SetSize(3, 1);  // the same size, in the same memory
    EXPECT_EQ(Picture(surface), "...\n");
}

// The first three surfaces of the display's size share one page; a fourth lives elsewhere,
// and a place given back is taken again. Each keeps its own pixels.
TEST(Surface, DisplaySizedSurfacesShareAPageOfThree) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every surface is the allocator's, to stay watched";
#endif
    const auto pixels = [](const Surface& s) { return s.Row(0); };
    std::vector<Surface> surfaces(4);
    for (Surface& s : surfaces) s.SetSize(640, 480);
    const uint16_t* page = pixels(surfaces[0]);
    // The pointers count 16-bit pixels, not bytes, so neighbouring places lie 640 * 480 = 307200
    // elements apart.
    for (int i = 1; i < 3; ++i) EXPECT_EQ(pixels(surfaces[i]), page + i * 640 * 480) << i;
    const uint16_t* fourth = pixels(surfaces[3]);
    EXPECT_TRUE(fourth < page || fourth >= page + 3 * 640 * 480);
    // All four are filled before any is read, so an overlap would show up as a later surface's
    // value in an earlier one's first or last pixel.
    for (int i = 0; i < 4; ++i) surfaces[i].Fill(static_cast<uint32_t>(i + 1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(surfaces[i].Pixel(0, 0), i + 1) << i;
        EXPECT_EQ(surfaces[i].Pixel(639, 479), i + 1) << i;
    }
    const uint16_t* second = pixels(surfaces[1]);
    // Size 0 x 0 gives the place back. The saved pointer is from then on only compared, never read
    // through.
    surfaces[1].SetSize(0, 0);
    Surface again(640, 480);
    EXPECT_EQ(pixels(again), second);
    EXPECT_EQ(again.Pixel(100, 100), 0) << "a place taken again starts black";
}

TEST(Surface, CopiesAreClippedToBothSurfaces) {
    struct Case {
        const char* name;
        int x, y;
        // Clipping the source rectangle on its left or top moves the destination by the same
        // amount: {-1, -1, 9, 9} drawn at (0, 0) puts source pixel (0, 0) at (1, 1).
        Rect sourceRect;
        bool transparent;
        const char* expected;
    } cases[] = {
        {"whole, inside", 1, 1, {0, 0, 3, 2}, false, "eeeee\ne123e\ne4.6e\neeeee\n"},
        {"negative position", -1, -1, {0, 0, 3, 2}, false, ".6eee\neeeee\neeeee\neeeee\n"},
        {"past the right and bottom", 3, 3, {0, 0, 3, 2}, false, "eeeee\neeeee\neeeee\neee12\n"},
        {"source rect beyond the source", 0, 0, {-1, -1, 9, 9}, false, "eeeee\ne123e\ne4.6e\neeeee\n"},
        {"part of the source", 0, 0, {1, 0, 3, 2}, false, "23eee\n.6eee\neeeee\neeeee\n"},
        {"transparent skips key 0", 1, 1, {0, 0, 3, 2}, true, "eeeee\ne123e\ne4e6e\neeeee\n"},
        {"wholly outside", 5, 0, {0, 0, 3, 2}, false, "eeeee\neeeee\neeeee\neeeee\n"},
        {"empty source rect", 0, 0, {2, 1, 2, 1}, false, "eeeee\neeeee\neeeee\neeeee\n"},
    };
    Surface source;
    MakeSource(source);
    for (const Case& c : cases) {
        Surface dest(5, 4);
        // A nonzero background tells an untouched pixel, 'e', from a copied 0, '.', which is the
        // difference between the transparent and the opaque case.
        dest.Fill(0xE);
        dest.CopyRect(c.x, c.y, source, c.sourceRect, c.transparent);
        EXPECT_EQ(Picture(dest), c.expected) << "case: " << c.name;
    }
}

// A keyed row copy, sixteen pixels a step and the rest one by one, at every length and
// start: each pixel becomes the source's unless that is 0, and nothing past the row moves.
TEST(Surface, KeyedRowsTakeEverySourcePixelButTheKey) {
    for (int keyEvery : {1, 2, 3, 7, 1000}) {  // 1: all key, 1000: nearly none
        for (int start = 0; start < 4; ++start) {
            for (int count = 0; count <= 40; ++count) {
                std::vector<uint16_t> from(start + count + 1), to(start + count + 1), expected;
                for (size_t i = 0; i < from.size(); ++i) {
                    from[i] = i % keyEvery == 0 ? 0 : static_cast<uint16_t>(0x8000 + i);
                    to[i] = static_cast<uint16_t>(0x1000 + i);
                }
                expected = to;
                for (int i = start; i < start + count; ++i)
                    if (from[i] != 0) expected[i] = from[i];
                platform::CopyKeyedPixels(to.data() + start, from.data() + start, count);
                ASSERT_EQ(to, expected) << "key every " << keyEvery << ", start " << start << ", count " << count;
            }
        }
    }
}

TEST(Surface, DrawCopiesTheWholeSource) {
    Surface source;
    MakeSource(source);
    Surface dest(4, 2);
    dest.Fill(0xE);
    // At x = -1 the source's first column (1 and 4) falls off the left edge. The copy is opaque,
    // so the 0 overwrites the background.
    dest.Draw(-1, 0, source, false);
    EXPECT_EQ(Picture(dest), "23ee\n.6ee\n");
}

TEST(Surface, CanvasColoursConvertByTruncation) {
    struct Case {
        // Blue is the high byte and red the low one. For 0x29AA42, red 66 >> 3 = 8, green 170 >> 2
        // = 42 and blue 41 >> 3 = 5, which pack as 5-6-5 bits into 0x4545.
        uint32_t bbggrr;
        uint16_t raw;
    } cases[] = {
        {0x29AA42, 0x4545}, {0x808080, 0x8410}, {0xFF0000, 0x001F},
        {0x0000FF, 0xF800}, {0xFFFFFF, 0xFFFF}, {0x000000, 0x0000},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ColorToRaw(c.bbggrr), c.raw) << std::hex << "colour $" << c.bbggrr;
    uint8_t r, g, b;
    platform::RawToRgb(0xFFFF, r, g, b);
    // Full 5- and 6-bit channels must widen to 255; a bare left shift would give only 248 and 252.
    EXPECT_EQ((int(r) << 16) | (int(g) << 8) | b, 0xFFFFFF);
}

TEST(Surface, TakePictureHoldsExactlyThePicture) {
    // The bytes go red, green, blue for each pixel, so the first one is the colour that packs to
    // 0x4545.
    platform::Picture picture{2, 1, {66, 170, 41, 255, 255, 255}};
    Surface surface(5, 5);
    surface.TakePicture(picture);
    ASSERT_EQ(surface.Width(), 2);
    ASSERT_EQ(surface.Height(), 1);
    EXPECT_EQ(surface.Pixel(0, 0), 0x4545);
    EXPECT_EQ(surface.Pixel(1, 0), 0xFFFF);
}

TEST(Surface, CanvasKeepsItsSettings) {
    Surface surface(2, 2);
    surface.GetCanvas().Pen.Color = 0x123456;
    surface.GetCanvas().Release();
    EXPECT_EQ(surface.GetCanvas().Pen.Color, 0x123456u);
}

}  // namespace

TEST(Surface, ASizeThatCannotBeAllocatedChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reports a request this large instead of failing it";
#endif
    Surface surface(3, 2);
    surface.Fill(7);
    // The product is 2^40 pixels, which would wrap to 0 in 32 bits and then not fail. The
    // exception must also come before the size or the pixels change, as the checks below require.
    EXPECT_THROW(surface.SetSize(1 << 20, 1 << 20), std::bad_alloc);  // two terabytes
    EXPECT_EQ(surface.Width(), 3);
    EXPECT_EQ(surface.Height(), 2);
    EXPECT_EQ(Picture(surface), "777\n777\n");
    Surface copy(3, 2);
    copy.Draw(0, 0, surface, false);  // what the next frame does with it
    EXPECT_EQ(Picture(copy), "777\n777\n");
}
