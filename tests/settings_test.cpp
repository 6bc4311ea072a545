// The settings kept between runs: read at start-up from the file the runner is pointed at,
// whatever it holds, and written back whole when the options screen is left or the game ends.
#include "app/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "assets/StringList.h"
#include "support/FormFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder for XDG_CONFIG_HOME, set for the test's length: the runner keeps its settings in
// File().
class SettingsFolder : public TempFolder {
public:
    SettingsFolder() : TempFolder("XDG_CONFIG_HOME") {}
    std::string Folder() const { return Path() + "/ardisle"; }
    std::string File() const { return Folder() + "/settings.conf"; }
    // The file holding text, its folder made.
    void Write(const std::string& text) const {
        fs::create_directories(Folder());
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string Text() const { return FileText(File()); }
};

struct SettingsRun {
    int status;
    std::string out;
    std::string err;
};

SettingsRun RunWithSettings(const std::string& script) {
    EXPECT_EQ(chdir(ARDISLE_DATA_DIR), 0);
    std::ostringstream out, err;
    std::istringstream in(script);
    int status = 0;
    {
        ScriptRunner runner(out, err);
        status = runner.Run(in);
    }  // program end: the runner's host writes what changed
    return {status, out.str(), err.str()};
}

// Files a write left beside the settings (none: a read writes nothing).
int SettingsNewFilesLeft(const SettingsFolder& folder) {
    int left = 0;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(folder.Folder(), none))
        left += entry.path().filename().string().find(".new-") != std::string::npos;
    return left;
}

constexpr const char* SettingsState = "state MusicVolume EffectsVolume ThemeIndex Windowed\n";
// From the title menu into the options screen.
constexpr const char* IntoOptions = "key 40\nkey 13\n";

std::string SettingsLine(int music, int effects, int theme, bool windowed) {
    return "{\"MusicVolume\":" + std::to_string(music) + ",\"EffectsVolume\":" + std::to_string(effects) +
           ",\"ThemeIndex\":" + std::to_string(theme) + ",\"Windowed\":" + (windowed ? "true" : "false") + "}\n";
}

const std::string Defaults = SettingsLine(0, 0, 0, true);

// Each kind of file: the settings it gives (the defaults for whatever was bad), what is said
// on standard error after "ardisle: FILE: " (nothing for a file with nothing wrong), and a
// game that starts by Enter on the title menu.
TEST(Settings, EveryKindOfFileGivesWhatItCanAndAtMostOneLine) {
    struct Case {
        const char* what;
        std::function<void(const SettingsFolder&)> make;
        std::string settings;
        std::string said;
    };
    const auto text = [](std::string t) { return [t](const SettingsFolder& f) { f.Write(t); }; };
    const Case cases[] = {
        {"missing", [](const SettingsFolder&) {}, Defaults, ""},
        {"empty", text(""), Defaults, ""},
        {"a whole file", text("music = 10\nsounds = 15\ntheme = Seas\ndisplay = full screen\n"),
         SettingsLine(-2000, -1000, 1, false), ""},
        {"CR LF lines, spaces, comments and unknown keys",
         text("# mine\r\n\r\n  window size = 800 x 600\r\ncolour=blue\r\n sounds=0 \r\ntheme =Mosaic\r\n"),
         SettingsLine(0, -4000, 2, true), ""},
        {"a byte-order mark", text("\xEF\xBB\xBFmusic = 0\n"), SettingsLine(-4000, 0, 0, true), ""},
        {"binary",
         text(std::string("\x7f"
                          "ELF\x02\x01\x01\0\0\0music = 3\n",
                          20)),
         Defaults, "is not a text file; the defaults are used"},
        {"invalid UTF-8",
         text("music = 5\ntheme = S\xe9"
              "as\nsounds = \xff\n"),
         SettingsLine(-3000, 0, 0, true), "line 2: is not UTF-8 text (and 1 more); the defaults are used there"},
        {"values out of range and not numbers", text("music = 25\nsounds = loud\nmusic = -1\nsounds = 7\n"),
         SettingsLine(0, -2600, 0, true),
         "line 1: music \"25\" is not a whole number from 0 to 20 (and 2 more); the defaults are used there"},
        {"a theme no longer in the list", text("theme = Deserts\nmusic = 0\n"), SettingsLine(-4000, 0, 0, true),
         "line 1: theme \"Deserts\" is not in the theme list; the defaults are used there"},
        {"a display of no such mode", text("display = huge\n"), Defaults,
         "line 1: display \"huge\" is neither \"window\" nor \"full screen\"; the defaults are used there"},
        {"a directory", [](const SettingsFolder& f) { fs::create_directories(f.File()); }, Defaults,
         "is not a regular file; the defaults are used"},
        {"a FIFO without a writer",
         [](const SettingsFolder& f) {
             fs::create_directories(f.Folder());
             ASSERT_EQ(::mkfifo(f.File().c_str(), 0600), 0);
         },
         Defaults, "is not a regular file; the defaults are used"},
        {"a device",
         [](const SettingsFolder& f) {
             fs::create_directories(f.Folder());
             fs::create_symlink("/dev/zero", f.File());
         },
         Defaults, "is not a regular file; the defaults are used"},
        {"a symlink loop",
         [](const SettingsFolder& f) {
             fs::create_directories(f.Folder());
             fs::create_symlink(f.File(), f.File());
         },
         Defaults, "cannot be read: Too many levels of symbolic links; the defaults are used"},
        {"100 MB",
         [](const SettingsFolder& f) {
             f.Write("music = 3\n");
             fs::resize_file(f.File(), 100u << 20);
         },
         Defaults, "is larger than 64 KB; the defaults are used"},
    };
    for (const Case& c : cases) {
        const SettingsFolder folder;
        c.make(folder);
        const SettingsRun run = RunWithSettings(std::string(SettingsState) + "key 13\nrun 100\nstate State\n");
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, c.settings + "{\"State\":" + std::to_string(gsPlay) + "}\n") << c.what;
        EXPECT_EQ(run.err, c.said.empty() ? "" : "ardisle: " + folder.File() + ": " + c.said + "\n") << c.what;
        EXPECT_EQ(SettingsNewFilesLeft(folder), 0) << c.what;
    }
}

// Changed on the options screen and left with Escape, then the display switched (which
// ends on the title menu): the next start has them all, from a file a person can read.
TEST(Settings, WhatIsSetInTheOptionsIsThereAtTheNextStart) {
    const SettingsFolder folder;
    const SettingsRun first =
        RunWithSettings(std::string(IntoOptions) + "key 37\nkey 37\nkey 40\nkey 37\nkey 40\nkey 39\nkey 27\n");
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(folder.Text(),
              "# Ardisle's settings, kept between games. Volumes go from 0 (silent) to 20 (full);\n"
              "# the theme is a name from Theme.lst; the display is \"window\" or \"full screen\".\n"
              "music = 18\nsounds = 19\ntheme = Seas\ndisplay = window\n");
    const SettingsRun second =
        RunWithSettings(std::string(IntoOptions) + "key 40\nkey 40\nkey 40\nkey 39\n" + SettingsState);
    EXPECT_EQ(second.out, SettingsLine(-400, -200, 1, false));
    EXPECT_NE(folder.Text().find("display = full screen\n"), std::string::npos) << folder.Text();
    const SettingsRun third = RunWithSettings(SettingsState);
    EXPECT_EQ(third.out, SettingsLine(-400, -200, 1, false));
    EXPECT_EQ(third.err, "");
    EXPECT_EQ(SettingsNewFilesLeft(folder), 0);
}

// Nothing changed, nothing written; a change not yet left is kept at program end.
TEST(Settings, WrittenOnlyWhenChangedAndAtProgramEnd) {
    const SettingsFolder folder;
    RunWithSettings(std::string(IntoOptions) + "key 27\n" + IntoOptions + "key 13\n");
    EXPECT_FALSE(fs::exists(folder.Folder())) << "options left unchanged write nothing";
    folder.Write("# my own words\nmusic = 20\n");
    RunWithSettings(std::string(IntoOptions) + "key 39\nkey 27\n");
    EXPECT_EQ(folder.Text(), "# my own words\nmusic = 20\n") << "Right at full volume changes nothing";
    RunWithSettings(std::string(IntoOptions) + "key 37\n");
    EXPECT_NE(folder.Text().find("music = 19\n"), std::string::npos) << folder.Text();
}

// A folder that cannot be made: said once, however often the options are left changed,
// and the game plays on with what was set.
TEST(Settings, AFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysOn) {
    const SettingsFolder folder;
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    fs::remove_all(config);
    std::ofstream(config) << "a file where the folder should be";
    const SettingsRun run = RunWithSettings(std::string(IntoOptions) + "key 37\nkey 27\n" + IntoOptions +
                                            "key 37\nkey 27\nkey 13\nrun 100\nstate State MusicVolume\n");
    EXPECT_EQ(run.err, "ardisle: " + folder.File() + ": cannot create folder " + folder.Folder() +
                           ": Not a directory; the settings are not kept\n");
    EXPECT_EQ(run.out, "{\"State\":" + std::to_string(gsPlay) + ",\"MusicVolume\":-400}\n");
}

// A full screen the display cannot give at start-up: the error is shown, and the game comes
// up in a window.
TEST(Settings, AKeptFullScreenThatCannotBeSetStartsInAWindow) {
    const SettingsFolder folder;
    folder.Write("display = full screen\n");
    ASSERT_EQ(chdir(ARDISLE_DATA_DIR), 0);
    std::vector<std::string> shown;
    std::ostringstream log;
    FormHost host(std::make_unique<platform::VirtualClock>(), platform::Devices::Dummy,
                  [&](const std::string& message) { shown.push_back(message); });
    host.KeepSettings(folder.File(), log);
    ASSERT_TRUE(host.Start(StartStage::Started));
    EXPECT_FALSE(host.Form().Windowed);
    host.Form().DXDraw1.Dummy()->FailNextInitialize = true;
    EXPECT_TRUE(host.Start());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(host.Form().Windowed);
    EXPECT_TRUE(host.Form().DXDraw1.IsUp());
    EXPECT_EQ(host.Form().State, gsMenu);
    EXPECT_EQ(log.str(), "");
}

// The game without HOME or XDG_CONFIG_HOME has nowhere to keep them: told once, when there
// is something to keep.
TEST(Settings, WithNowhereToKeepThemTheyAreToldOnce) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::unsetenv("HOME");
    EXPECT_EQ(SettingsFile(true), "");
    if (home) ::setenv("HOME", savedHome.c_str(), 1);

    HeadlessForm form;
    std::ostringstream log;
    SettingsKeeper keeper("", log);
    keeper.Load(*form);
    keeper.SaveIfChanged(*form);
    EXPECT_EQ(log.str(), "");
    form->EffectsVolume = -200;
    keeper.SaveIfChanged(*form);
    form->EffectsVolume = -400;
    keeper.SaveIfChanged(*form);
    EXPECT_EQ(log.str(), "ardisle: settings are not kept: neither XDG_CONFIG_HOME nor HOME names a folder\n");
}

// The display mode of the command line is this run's: the file keeps its own while the
// form has the run's, and the mode the player sets in the options from then on.
TEST(Settings, TheCommandLinesDisplayModeIsNotKeptUntilThePlayerChangesIt) {
    const SettingsFolder folder;
    folder.Write("display = full screen\n");
    HeadlessForm form;
    std::ostringstream log;
    SettingsKeeper keeper(folder.File(), log, false);
    keeper.Load(*form);
    EXPECT_TRUE(form->Windowed);
    EXPECT_FALSE(form->DXDraw1.FullScreen);
    form->EffectsVolume = -200;
    keeper.SaveIfChanged(*form);
    EXPECT_NE(folder.Text().find("sounds = 19\ntheme = Nebula\ndisplay = full screen\n"), std::string::npos)
        << folder.Text();
    form->Windowed = false;  // the options' display line, twice
    keeper.SaveIfChanged(*form);
    form->Windowed = true;
    keeper.SaveIfChanged(*form);
    EXPECT_NE(folder.Text().find("display = window\n"), std::string::npos) << folder.Text();
    EXPECT_EQ(log.str(), "");
}

}  // namespace

// The window's size as the player left it: read in device pixels from 640 x 480 up, a bad
// side costing its default alone, and written only where the player chose one.
TEST(Settings, TheWindowSizeIsKeptWhereThePlayerChoseOne) {
    struct Case {
        const char* text;
        int width, height;
        std::string problem;
    };
    const Case cases[] = {
        {"window width = 1500\nwindow height = 1100\n", 1500, 1100, ""},
        {"window height = 480\nwindow width = 640\n", 640, 480, ""},
        {"window width = 639\nwindow height = 960\n", 0, 960,
         "line 1: window width \"639\" is not a whole number from 640 to 16384; the defaults are used there"},
        {"window width = 1280\nwindow height = 96000\n", 1280, 0,
         "line 2: window height \"96000\" is not a whole number from 480 to 16384; the defaults are used there"},
        {"window width = wide\n", 0, 0,
         "line 1: window width \"wide\" is not a whole number from 640 to 16384; the defaults are used there"},
    };
    const TStringList themes;
    for (const Case& c : cases) {
        const SettingsRead read = ParseSettings(c.text, Settings{}, themes);
        EXPECT_EQ(read.Values.WindowWidth, c.width) << c.text;
        EXPECT_EQ(read.Values.WindowHeight, c.height) << c.text;
        EXPECT_EQ(read.Problem, c.problem) << c.text;
    }
    Settings chosen;
    chosen.WindowWidth = 1500;
    chosen.WindowHeight = 1100;
    const std::string text = SettingsFileText(chosen);
    EXPECT_NE(text.find("\nwindow width = 1500\nwindow height = 1100\n"), std::string::npos) << text;
    EXPECT_EQ(ParseSettings(text, Settings{}, themes).Values, chosen);
    EXPECT_EQ(SettingsFileText(Settings{}).find("window width"), std::string::npos)
        << "a size the desktop gives is not written";
}
