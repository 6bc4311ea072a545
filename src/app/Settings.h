// The player's settings kept between runs: the two volumes, the theme by its name in
// Theme.lst, the display mode and the window's size, in a text file of "key = value" lines.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

class TForm1;
class TStringList;

struct Settings {
    int MusicVolume = 0;    // -4000..0 in steps of 200, as the options' sliders set them
    int EffectsVolume = 0;  // the same
    std::string Theme;      // a name of the theme list; empty where the list is
    bool FullScreen = false;
    // The window's size in device pixels as the player left it; 0 x 0: the desktop's scale.
    int WindowWidth = 0, WindowHeight = 0;
    bool operator==(const Settings&) const = default;
};

// The most a settings file may hold; a larger one is not read at all.
constexpr size_t MaxSettingsFileBytes = 64 * 1024;

struct SettingsRead {
    Settings Values;
    std::string Problem;  // the first line that could not be used, with a count of the others
};

// The settings a file's text gives, over `defaults` for everything it does not give or gives
// badly; a theme must be one of `themes`. Unknown keys, empty lines and "#" comments are
// passed over. A line that is not UTF-8 text, or a value out of range, is a problem.
SettingsRead ParseSettings(std::string_view text, const Settings& defaults, const TStringList& themes);

// The file's text: a comment naming the game, then one "key = value" line each.
std::string SettingsFileText(const Settings& settings);

// What the form plays with now.
Settings SettingsOf(const TForm1& form);
// Sets what differs from the form's own: the volumes (every effect's sound), the theme's
// index and the display mode, before the display comes up.
void ApplySettings(TForm1& form, const Settings& settings);

// Where the settings are kept: $XDG_CONFIG_HOME/ardisle/settings.conf, else, when
// homeFallback, ~/.config/ardisle/settings.conf; empty where there is no such folder. The
// script runner passes false, so that a test's runner never reads or writes the player's own.
std::string SettingsFile(bool homeFallback);

// Reads the settings once at start-up and writes them back when they have changed since.
// Whatever goes wrong is told on `log` in one line naming the file, and the game plays on.
class SettingsKeeper {
public:
    // file: empty where there is nowhere to keep them (no HOME). fullScreenThisRun: the
    // display mode of this run (the command line's), over the file's.
    SettingsKeeper(std::string file, std::ostream& log, std::optional<bool> fullScreenThisRun = {});

    // Reads the file and gives the form what it could use; the rest stays as the form has
    // it. This run's display mode, where there is one, goes over the file's.
    void Load(TForm1& form);
    // Writes the form's settings when they differ from those last read or written. A failure
    // is told the first time only; a later change tries again. This run's display mode is
    // not written while the form still has it: the file keeps its own until the player
    // changes the mode in the options.
    void SaveIfChanged(const TForm1& form);

    const std::string& File() const { return file_; }

private:
    void Tell(const std::string& what);
    void LoadFile(TForm1& form);

    std::string file_;
    std::ostream& log_;
    Settings kept_;                          // as the file holds them (the defaults where there is none)
    std::optional<bool> fullScreenThisRun_;  // until the player changes the mode
    bool loaded_ = false;
    bool writeFailureTold_ = false;
};
