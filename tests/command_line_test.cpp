// The game's command line: what each option asks for, the usage made from the rows, and
// what is written where with which status.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {

using Action = CommandLine::Action;

// The version as CMakeLists.txt, its one place, gives it.
std::string ProjectVersion() {
    // The match holds iterators into the searched text, so the text needs a variable that outlives
    // it. The captured group is returned as a string of its own, or as an empty string when the
    // project line is not found.
    std::smatch found;
    const std::string text = FileText(std::string(ARDISLE_SOURCE_DIR) + "/CMakeLists.txt");
    return std::regex_search(text, found, std::regex(R"(project\(Ardisle VERSION ([0-9.]+))")) ? found[1].str() : "";
}

}  // namespace

TEST(CommandLine, EachOptionAsksForItsOwnAndAnythingElseIsRefusedInOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::optional<bool> fullScreen;
        std::string problem;
    };
    // Arguments are read in order and a later screen option replaces an earlier one. A screen
    // choice is kept even when another action is asked for, as with "--window --version". One bad
    // argument refuses the whole line, even after a valid "--help", and names are matched with
    // their case.
    const Case cases[] = {
        {{}, Action::Play, std::nullopt, ""},
        {{"--fullscreen"}, Action::Play, true, ""},
        {{"--window"}, Action::Play, false, ""},
        {{"--fullscreen", "--window"}, Action::Play, false, ""},  // the last one given
        {{"--help"}, Action::Help, std::nullopt, ""},
        {{"--window", "--version"}, Action::Version, false, ""},
        {{"--bogus"}, Action::Refused, std::nullopt, "ardisle: unknown option '--bogus'"},
        {{"--help", "-x"}, Action::Refused, std::nullopt, "ardisle: unknown option '-x'"},
        {{"--help=yes"}, Action::Refused, std::nullopt, "ardisle: option '--help' takes no value"},
        {{"level3"}, Action::Refused, std::nullopt, "ardisle: unexpected argument 'level3'"},
        {{"--Window"}, Action::Refused, std::nullopt, "ardisle: unknown option '--Window'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front() + "...";
        EXPECT_EQ(line.Do, c.action) << shown;
        // A refused line must carry no screen choice, whatever the row says.
        EXPECT_EQ(line.FullScreen, c.action == Action::Refused ? std::nullopt : c.fullScreen) << shown;
        EXPECT_EQ(line.Problem, c.problem) << shown;
    }
}

// A row that takes a value (as a later option may) gets it after "=" or as the next argument.
TEST(CommandLine, AnOptionWithAValueTakesItEitherWayAndRefusesOneItCannotUse) {
    // Static, so that the lambda below can write to it without a capture.
    static int scale = 0;
    const CommandOption rows[] = {{"--scale", "N", "draw each pixel N times", [](CommandLine&, std::string_view value) {
                                       // Returning false is how a row turns a value down, and the
                                       // reader makes the "cannot use the value" message from it.
                                       // The check also guarantees a single digit, so the
                                       // subtraction gives 2 or 3.
                                       if (value != "2" && value != "3") return false;
                                       scale = value[0] - '0';
                                       return true;
                                   }}};
    // The two spellings use different values. If the second one failed to store its value, scale
    // would still be 2 from the first.
    EXPECT_EQ(ReadCommandLine({"--scale=2"}, rows).Do, Action::Play);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(ReadCommandLine({"--scale", "3"}, rows).Do, Action::Play);
    EXPECT_EQ(scale, 3);
    // Nothing follows the option here, so there is no next argument to take as its value.
    EXPECT_EQ(ReadCommandLine({"--scale"}, rows).Problem, "ardisle: option '--scale' needs a value");
    EXPECT_EQ(ReadCommandLine({"--scale=9"}, rows).Problem, "ardisle: option '--scale' cannot use the value '9'");
    EXPECT_NE(UsageText(rows).find("\n  --scale=N  draw each pixel N times\n"), std::string::npos) << UsageText(rows);
}

TEST(CommandLine, TheUsageListsEveryRowAndTheVersionIsTheProjects) {
    const std::string usage = UsageText();
    EXPECT_TRUE(usage.starts_with("Usage: ardisle [OPTION]...\n")) << usage;
    for (const CommandOption& option : CommandOptions()) {
        // The line break and indent before the name and the space after it make this match a whole
        // entry, not a mention inside another text. A row that takes a value is printed as
        // "--scale=N", with no space after the name, and would not match this pattern.
        EXPECT_NE(usage.find(std::string("\n  ") + option.Name + " "), std::string::npos) << option.Name;
        EXPECT_NE(usage.find(option.Says), std::string::npos) << option.Name;
    }
    // The loop above takes its names from the table and would pass even if a row were removed.
    // These four are written out so that losing one fails.
    for (const char* option : {"--help", "--version", "--fullscreen", "--window"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // ProjectVersion gives an empty string when it finds nothing, so this has to be ruled out
    // before the comparison means anything.
    ASSERT_NE(ProjectVersion(), "");
    EXPECT_EQ(VersionText(), "ardisle " + ProjectVersion());
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAProblemWithTheUsageToStandardError) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string out, err;
    };
    // An empty status means that the command line has been dealt with silently and the game should
    // start. Help and version end with 0, a refused line with 2, and each case checks that the
    // other stream stays empty.
    const Case cases[] = {
        {{"--help"}, 0, UsageText(), ""},
        {{"--version"}, 0, "ardisle " + ProjectVersion() + "\n", ""},
        {{"--what"}, 2, "", "ardisle: unknown option '--what'\n" + UsageText()},
        {{"--window"}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(AnswerCommandLine(ReadCommandLine(c.arguments), out, err), c.status) << c.arguments[0];
        EXPECT_EQ(out.str(), c.out) << c.arguments[0];
        EXPECT_EQ(err.str(), c.err) << c.arguments[0];
    }
}
