// The script runner: its answers, its errors and its exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/pictures/ImageList.h"
#include "platform/window/Display.h"
#include "support/FormFixture.h"
#include "support/TempFolder.h"

namespace {

// What one script left behind: the runner's exit status and the full text of its two streams, kept
// apart so that a test can tell an answer from a complaint.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the script in a runner of its own, so nothing carries over from one call to the next except
// the process's working directory. That stays changed afterwards, which is why every call sets it
// again.
Result RunScript(const std::string& script, const std::string& folder = ARDISLE_DATA_DIR, bool echo = false) {
    // The assets are opened by relative paths such as Sound/Put.wav, so the folder has to be
    // current before the runner starts. EXPECT is used because gtest's ASSERT macros only compile
    // in functions returning void.
    EXPECT_EQ(chdir(folder.c_str()), 0);
    std::ostringstream out, err;
    std::istringstream in(script);
    ScriptRunner runner(out, err, echo);
    const int status = runner.Run(in);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(ScriptRunner, UnknownOrMalformedCommandsEndWithStatusTwo) {
    const char* scripts[] = {
        "jump", "tick x",    "tick 1 2", "frame -1",   "key", "key 70000", "click left 700 10", "click top 10 10",
        "run",  "state now", "shot",     "sounds loud"};
    for (const char* script : scripts) {
        // A good command stands on each side of the bad one. The first state must answer with its
        // single line; a second line would mean that the script ran on past the error.
        const Result result = RunScript(std::string("state\n") + script + "\nstate\n");
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_NE(result.err, "") << script << ": says what is wrong";
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << script << ": stops at the bad line";
    }
}

// The last line, "#state", shows that no space is needed after the sign: had it run as a command,
// the output would hold a line of JSON.
TEST(ScriptRunner, CommentsAndEmptyLinesAreIgnored) {
    const Result result = RunScript("# a comment\n\n   \n#state\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
}

TEST(ScriptRunner, StateIsOneLineOfJsonWithEveryKey) {
    const Result result = RunScript("state\n");
    ASSERT_EQ(result.status, 0);
    const std::string& line = result.out;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    for (const char* key :
         {"State",       "Level",     "Lives",      "Score",      "Counter",       "FilledCells",   "TargetCells",
          "TargetText",  "MenuIndex", "PanelX",     "PanelY",     "ConsoleOn",     "ConsoleText",   "EffectsVolume",
          "MusicVolume", "Windowed",  "ThemeIndex", "ThemeCount", "Timer1Enabled", "Timer2Enabled", "Timer2Interval",
          "FrameRate",   "Seed",      "Balls",      "Cross",      "Explosions"}) {
        // The quotes and the colon belong to the search, so a key is matched whole and cannot be
        // found inside a longer key or in a value.
        EXPECT_NE(line.find(std::string("\"") + key + "\":"), std::string::npos) << key;
    }
    // The comma after the 1 keeps a state such as 10 from matching.
    EXPECT_NE(line.find("\"State\":1,"), std::string::npos) << "on the title menu";
}

TEST(ScriptRunner, GridIsFortyThreeRowsOfSixtyFourCells) {
    const Result result = RunScript("grid\n");
    std::istringstream lines(result.out);
    std::string line;
    int rows = 0;
    // getline yields no extra empty line after the final line end, so the count is that of the
    // rows printed.
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.size(), 64u) << "row " << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 43);
}

// The error goes to the output stream, not the error stream, and the exact comparison also proves
// that the state command was never answered. Status 1 sets this apart from the 2 of a bad command.
TEST(ScriptRunner, StartupFailureIsShownAndEndsWithStatusOne) {
    AssetTreeCopy tree;
    std::filesystem::remove(tree.File("Sound/Put.wav"));
    const Result result = RunScript("state\n", tree.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "error: Cannot open file Sound/Put.wav.\n");
}

TEST(ScriptRunner, AnErrorLeavingAHandlerIsPrintedAndTheScriptGoesOn) {
    AssetTreeCopy tree;
    std::filesystem::remove(tree.File("graph/background/Logo.jpg"));
    const Result result = RunScript("state\n", tree.Path());
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
    // brace after the error line is the beginning of the state's answer, which shows that the next
    // command still ran.
    EXPECT_EQ(result.out.rfind("error: Cannot open file graph/background/Logo.jpg.\n{", 0), 0u) << result.out;
}

TEST(ScriptRunner, ShotWritesTheLastPresentedFrame) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal. The path is absolute because RunScript changes the working
    // directory.
    char pattern[] = "/tmp/ardisle-shot-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string file = folder + "/menu.bmp";
    const Result result = RunScript("frame 2\nshot " + file + "\n");
    EXPECT_EQ(result.status, 0) << result.err;
    platform::Picture picture = platform::LoadBmp(file);
    EXPECT_EQ(picture.Width, 640);
    EXPECT_EQ(picture.Height, 480);
    std::filesystem::remove_all(folder);
}

TEST(ScriptRunner, SoundsListsTheCallsSinceTheLastAsk) {
    // The title menu silences the music and the helicopter; Up then plays "Select" once.
    const Result result = RunScript("sounds\nkey 38\nsounds\nsounds\n");
    EXPECT_EQ(result.out,
              "[{\"op\":\"stop\",\"index\":5},{\"op\":\"stop\",\"index\":8}]\n"
              "[{\"op\":\"play\",\"index\":0}]\n[]\n");
}

// An ask empties the whole list, whatever it shows. The first drops the two stops while showing
// plays, the second drops the play while showing stops, and the last finds nothing left.
TEST(ScriptRunner, SoundsWithOperationsNamedListsOnlyThoseAndTakesTheRest) {
    const Result result = RunScript("sounds play\nkey 38\nsounds stop\nsounds\n");
    EXPECT_EQ(result.out, "[]\n[]\n[]\n") << "the stops and the play are taken, none shown";
}

TEST(ScriptRunner, ProgramEndPrintsExitAndEndsWithStatusZero) {
    // Up from "Start" highlights "Exit"; Enter ends the program.
    const Result result = RunScript("key 38\nkey 13\nstate\n");
    EXPECT_EQ(result.status, 0);
    // The state command after the program's end gives no line, so the rest of the script is not
    // run.
    EXPECT_EQ(result.out, "exit\n");
}

TEST(ScriptRunner, RunDeliversTicksAndFramesOnVirtualTime) {
    // "Start" begins a game; frames come at the stand-in window's rate on virtual time.
    const Result result = RunScript("key 13\nrun 1500\nstate\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const size_t at = result.out.find("\"FrameRate\":");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 12 characters long, quotes and colon included, so the number starts
    // right behind it; stoi stops at the first character that is no digit.
    const int rate = std::stoi(result.out.substr(at + 12));
    EXPECT_GE(rate, platform::FallbackRefreshRate - 1);
    EXPECT_LE(rate, platform::FallbackRefreshRate + 1);
    EXPECT_NE(result.out.find("\"State\":2,"), std::string::npos) << result.out;
}

TEST(ScriptRunner, StateWithKeysGivesOnlyThoseInTheOrderAsked) {
    struct Case {
        const char* command;
        const char* answer;
    };
    const Case cases[] = {
        {"state Lives", "{\"Lives\":0}\n"},
        {"state Score Level MenuIndex", "{\"Score\":0,\"Level\":0,\"MenuIndex\":1}\n"},
        {"state TargetText Windowed", "{\"TargetText\":\"\",\"Windowed\":true}\n"},
        {"state Cross",
         "{\"Cross\":{\"OriginCol\":0,\"OriginRow\":0,\"PlusLength\":0,\"MinusLength\":0,\"Direction\":0}}\n"},
    };
    for (const Case& c : cases) {
        const Result result = RunScript(std::string(c.command) + "\n");
        EXPECT_EQ(result.status, 0) << c.command << ": " << result.err;
        EXPECT_EQ(result.out, c.answer) << c.command;
    }
    // Each chosen key holds the same text as in the whole state.
    const Result whole = RunScript("state\n");
    EXPECT_NE(whole.out.find("\"Score\":0,\"Counter\":0"), std::string::npos) << whole.out;
}

// The comment and the empty line are not echoed. A key has no answer of its own, so its echo is
// followed directly by the next one.
TEST(ScriptRunner, EchoWritesEachCommandAboveItsAnswer) {
    const Result result = RunScript("# not a command\nkey 40\nstate MenuIndex\n\nsounds\n", ARDISLE_DATA_DIR, true);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.out,
        "> key 40\n> state MenuIndex\n{\"MenuIndex\":2}\n"
        "> sounds\n[{\"op\":\"stop\",\"index\":5},{\"op\":\"stop\",\"index\":8},{\"op\":\"play\",\"index\":0}]\n");
}

// The 10 ms ticks a `run` of ms serves: a tick waits for the next frame (frames at 0,
// 1000 / rate, 2000 / rate... ms), so those due by the last frame within the run.
std::string TicksServedBy(int ms) {
    const int rate = platform::FallbackRefreshRate;
    const int lastFrame = ms * rate / 1000;
    // Frame n comes at n * 1000 / rate ms, so n * 100 / rate ticks of 10 ms are due by then. At a
    // rate of 60, for example, 25 ms reach frame 1 at 16.7 ms and give 1 tick; 50 ms reach frame 3
    // and give 5. Multiplying first keeps the fraction until the single rounding down.
    return "tick " + std::to_string(lastFrame * 100 / rate) + "\n";
}

TEST(ScriptRunner, RunServesTicksAsTheGameDoes) {
    struct Case {
        std::string run;
        std::string sameAs;
    };
    // "Start" enables the tick: the first is due at 10 ms; input after a run comes after every
    // tick due by its end, whatever the frames.
    const Case cases[] = {
        {"run 1000\n", "tick 100\n"},
        {"run 25\n", TicksServedBy(25)},
        {"run 25\nclick left 215 133\n", "tick 2\nclick left 215 133\n"},
        {"run 50\n", TicksServedBy(50)},
    };
    // Both scripts start the same game and ask for the same keys, so equal answers mean that the
    // run had the effect of that many ticks. With input after 25 ms, the ticks due at 10 and 20 ms
    // must both come before the click, even if the last frame came before the second.
    for (const Case& c : cases) {
        const std::string ask = "state Seed Balls Cross Score Timer2Interval\n";
        const Result run = RunScript("key 13\n" + c.run + ask);
        const Result same = RunScript("key 13\n" + c.sameAs + ask);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, same.out) << c.run;
    }
}

TEST(ScriptRunner, KeepsBestGamesOnlyInTheDataFolderItIsGivenAndTypesANameAsText) {
    {
        // Without XDG_DATA_HOME a game's end goes to the menu, as every scenario expects.
        const Result result = RunScript("key 13\nkey 27\nkey 27\nstate State NameEntry\n");
        EXPECT_EQ(result.out, "{\"State\":1,\"NameEntry\":false}\n");
    }
    // Made only after the first script, which needs the variable unset; from here on the game has
    // a data folder to keep its table in.
    const TempFolder data("XDG_DATA_HOME");
    const Result result = RunScript(
        "key 13\nkey 27\nkey 27\nstate State NameEntry\ntype Łucja Ä\nkey 13\n"
        "state NameEntry BestGamesMarked\nkey 65\nkey 113\nstate State BestGames\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string entry, kept, table;
    std::getline(lines, entry);
    std::getline(lines, kept);
    std::getline(lines, table);
    EXPECT_EQ(entry, "{\"State\":8,\"NameEntry\":true}");
    EXPECT_EQ(kept, "{\"NameEntry\":false,\"BestGamesMarked\":0}");
    EXPECT_NE(table.find("{\"State\":8,\"BestGames\":[{\"Name\":\"Łucja Ä\",\"Score\":10,\"Level\":1,"),
              std::string::npos)
        << table;
    // A row of the file is score, level, date and name with tabs between them, so this finds the
    // level 1.
    EXPECT_NE(FileText(data / "ardisle/scores").find("\t1\t"), std::string::npos);
}

TEST(ScriptRunner, ATableThatCannotBeReadIsToldOnceHoweverOftenItIsShown) {
    const TempFolder data("XDG_DATA_HOME");
    std::filesystem::create_directories(data / "ardisle");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the runner reads it. The line has two fields where a row needs four.
    std::ofstream(data / "ardisle/scores") << "not\ta table\n";
    // The table is opened three times and left twice, so the last state is asked while it shows.
    // It is then empty, and the error stream holds one line instead of three.
    const Result result = RunScript("key 113\nkey 13\nkey 113\nkey 13\nkey 113\nstate State BestGames\n");
    EXPECT_EQ(result.out, "{\"State\":8,\"BestGames\":[]}\n");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("scores"), std::string::npos) << "names the file";
}
