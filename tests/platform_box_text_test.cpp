// The error box's text: valid UTF-8 whatever the message holds, and lines that fit the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/ErrorBox.h"

namespace {

// The longest line of a text, in characters of UTF-8.
size_t LongestLine(const std::string& text) {
    size_t longest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++line);
    }
    return longest;
}

TEST(BoxText, LongLinesWrapAfterASpaceOrASlashElseAtTheLimit) {
    const struct {
        const char* Text;
        size_t Columns;
        const char* Box;
    } cases[] = {
        {"short enough", 12, "short enough"},
        {"one two three", 8, "one two\nthree"},
        {"one  two", 4, "one \ntwo"},  // the space at the cut goes, the other stays
        {"graph/background/Seas/Level7.jpg", 12, "graph/\nbackground/\nSeas/\nLevel7.jpg"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"kept\nlines stay", 6, "kept\nlines\nstay"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9"},  // characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(platform::BoxText(c.Text, c.Columns), c.Box) << c.Text;
}

TEST(BoxText, EachByteOfNoValidCharacterShowsAsTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string Text, Box;
    } cases[] = {
        {"Level\xFF.jpg", "Level" + replacement + ".jpg"},
        {"\xC3", replacement},                                                        // cut short at the end
        {"\xC3(", replacement + "("},                                                 // no continuation
        {"\xC0\xAF", replacement + replacement},                                      // an overlong '/'
        {"\xED\xA0\x80", replacement + replacement + replacement},                    // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // past U+10FFFF
        {"\xE2\x82\xAC \xF0\x9F\x8E\xB2", "\xE2\x82\xAC \xF0\x9F\x8E\xB2"},           // valid ones stay
    };
    for (const auto& c : cases) EXPECT_EQ(platform::BoxText(c.Text, 80), c.Box);
}

TEST(BoxText, ATextAsLongAsAnErrorCarriesKeepsToTheLimitAndLosesNothing) {
    std::string text = "Cannot open file graph/background/";
    while (text.size() < 290) text += "Long\xFFname ";
    text += "/Level7.jpg";
    const std::string box = platform::BoxText(text, platform::BoxColumns);
    EXPECT_LE(LongestLine(box), platform::BoxColumns);
    EXPECT_GE(LongestLine(box), platform::BoxColumns - 12);
    std::string unwrapped;
    for (const char c : box) unwrapped += c == '\n' ? ' ' : c;
    std::string expected;
    for (const char c : text) expected += c == '\xFF' ? "\xEF\xBF\xBD" : std::string(1, c);
    // Only a space at each cut became the line's end, or a line's end came after a '/'.
    std::string rejoined;
    for (size_t i = 0; i < box.size(); ++i)
        if (box[i] != '\n' || (i > 0 && box[i - 1] != '/')) rejoined += box[i] == '\n' ? ' ' : box[i];
    EXPECT_EQ(rejoined, expected);
}

}  // namespace
