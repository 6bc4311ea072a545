// The command console: Space, the letters, Enter with the four words and their edge
// cases, and the text's life across pauses and levels.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Error.h"
#include "platform/window/Input.h"
#include "support/FormFixture.h"

namespace {

// Keys as text: ' ' Space, '\n' Enter, '\x1b' Escape, '1' a digit; letters as themselves.
void Type(TForm1& form, const std::string& keys) {
    // The keys go straight to PlayKey, past the routing by state, so they reach the console
    // whatever screen the form is on. Letters have to be capitals, because a letter's key code is
    // the code of its capital.
    for (char key : keys) {
        switch (key) {
            case ' ': form.PlayKey(platform::vkSpace); break;
            case '\n': form.PlayKey(platform::vkReturn); break;
            case '\x1b': form.PlayKey(platform::vkEscape); break;
            default: form.PlayKey(static_cast<uint16_t>(key)); break;
        }
    }
}

void StartGame(HeadlessForm& form) {
    // Return acts on the menu entry at MenuIndex, and entry 1 starts a game.
    form->MenuIndex = 1;
    form->MenuKey(platform::vkReturn);
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on.
    ASSERT_EQ(form->State, gsPlay);
}

}  // namespace

TEST(Console, WordsAndWhatTheyChange) {
    struct Case {
        const char* what;
        uint8_t livesBefore;
        std::string keys;
        int lives;  // change, modulo 256
        int score;  // change
        bool consoleOn;
        std::string text;
        uint8_t state;
    };
    // Space shows or hides the line without clearing it, and only letters typed while it is shown
    // are added: " L IF" hides it after the L and keeps "L". Enter runs the text even when hidden
    // and empties it whether or not it matched. Words must match whole, so LIF and LIFEX change
    // nothing.
    const Case cases[] = {
        {"Enter with no text", 5, "\n", 0, 0, false, "", gsPlay},
        {"LIFE", 5, " LIFE\n", 10, 0, true, "", gsPlay},
        {"LIFE typed, hidden, then Enter", 5, " LIFE \n", 10, 0, false, "", gsPlay},
        {"LIFE with 250 lives gives 4", 250, " LIFE\n", 10, 0, true, "", gsPlay},
        {"POW", 5, " POW\n", 0, 1000, true, "", gsPlay},
        {"LIFEX matches nothing", 5, " LIFEX\n", 0, 0, true, "", gsPlay},
        {"LIF matches nothing", 5, " LIF\n", 0, 0, true, "", gsPlay},
        {"a word of no table", 5, " HELLO\n", 0, 0, true, "", gsPlay},
        {"letters ignored while hidden", 5, "LIFE\n", 0, 0, false, "", gsPlay},
        {"letters kept without Enter", 5, " LI", 0, 0, true, "LI", gsPlay},
        {"hidden letters skipped", 5, " L IF", 0, 0, false, "L", gsPlay},
        {"digits never typed", 5, " L1I", 0, 0, true, "LI", gsPlay},
        {"Escape pauses and keeps the text", 5, " PO\x1b", 0, 0, true, "PO", gsPause},
        {"NEXT ends the level", 5, " NEXT\n", 0, 0, true, "", gsLevelDone},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps text, lives and score from carrying over.
        HeadlessForm form;
        StartGame(form);
        form->Lives = c.livesBefore;
        const int32_t score = form->Score;
        Type(*form, c.keys);
        // Lives are held in one byte and wrap: 250 + 10 = 260, which becomes 4. The sum is an int
        // here, so the cast is needed to wrap it the same way.
        EXPECT_EQ(form->Lives, static_cast<uint8_t>(c.livesBefore + c.lives)) << c.what;
        EXPECT_EQ(form->Score, score + c.score) << c.what;
        EXPECT_EQ(form->ConsoleOn, c.consoleOn) << c.what;
        EXPECT_EQ(form->ConsoleText, c.text) << c.what;
        EXPECT_EQ(form->State, c.state) << c.what;
    }
}

TEST(Console, ExitEndsTheProgram) {
    HeadlessForm form;
    StartGame(form);
    // The letters are typed outside the expectation, so that only Enter may raise ProgramEnd.
    Type(*form, " EXIT");
    EXPECT_THROW(form->PlayKey(platform::vkReturn), platform::ProgramEnd);
}

TEST(Console, TheTextLivesAcrossAPauseAndALevelChange) {
    HeadlessForm form;
    StartGame(form);
    Type(*form, " L\x1b");
    form->PauseKey(platform::vkReturn);
    Type(*form, "I");
    form->LevelDone();
    // Enough frames for the level transition to run out by itself, with no key pressed.
    form.Frame(94);
    ASSERT_EQ(form->Level, 2);
    ASSERT_EQ(form->State, gsPlay);
    // Read after the level change, because a new level adds lives of its own and would spoil the
    // count of 10.
    const uint8_t lives = form->Lives;
    Type(*form, "FE\n");
    EXPECT_EQ(form->Lives, lives + 10);
}

TEST(Console, NextStartsTheTransitionAndTheNextLevelBringsItsBonus) {
    HeadlessForm form;
    StartGame(form);
    const uint8_t lives = form->Lives;
    const int32_t score = form->Score;
    // Rules out that the level ended because enough cells were filled, which leaves the typed word
    // as the cause.
    ASSERT_LT(form->FilledCells, form->TargetCells) << "far from the target";
    Type(*form, " NEXT\n");
    EXPECT_EQ(form->State, gsLevelDone);
    EXPECT_FALSE(form->Timer2.Enabled());
    // A key during the transition ends it at once, so level 2 and its bonus of 2 lives and 20
    // points are there without running a frame.
    form->DXDraw1KeyDown('K');
    EXPECT_EQ(form->Level, 2);
    EXPECT_EQ(form->Lives, lives + 2);
    EXPECT_EQ(form->Score, score + 20);
}

TEST(Console, ANewGameHidesAndEmptiesTheLine) {
    HeadlessForm form;
    StartGame(form);
    Type(*form, " LI\x1b");
    // Escape in the pause dialog gives up the game and returns to the menu. MenuIndex is still 1
    // from StartGame, so Return then begins a new game.
    form->PauseKey(platform::vkEscape);
    form->MenuKey(platform::vkReturn);
    EXPECT_FALSE(form->ConsoleOn);
    EXPECT_EQ(form->ConsoleText, "");
}
