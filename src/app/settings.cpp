// The player's settings: their file's text, the form's share of them, reading and writing.
#include "app/Settings.h"

#include <ostream>
#include <vector>

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/StringList.h"
#include "assets/TextHelpers.h"
#include "platform/system/PlayerFiles.h"
#include "screens/OptionLines.h"

namespace {

constexpr int VolumeLevels = -QuietestVolume / VolumeStep;  // the file counts the sliders' steps: 0 silent .. 20 full

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Well-formed UTF-8 without control characters but the tab: what a person can have typed.
bool IsTextLine(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(line, i, code);
        if (length == 0 || (code < 0x20 && code != '\t' && code != '\r') || code == 0x7F) return false;
        i += length;
    }
    return true;
}

// A level 0..20 of the file as a volume, or false.
bool ReadVolume(std::string_view value, int& volume) {
    int64_t level = 0;
    if (!ReadDigits(value, 2, level) || level > VolumeLevels) return false;
    volume = static_cast<int>(level - VolumeLevels) * VolumeStep;
    return true;
}

// The most device pixels a side of the window may have in the file.
constexpr int64_t MaxWindowSide = 16384;

// A side of the window of at least `least` pixels, or false.
bool ReadWindowSide(std::string_view value, int least, int& side) {
    int64_t pixels = 0;
    if (!ReadDigits(value, 5, pixels) || pixels < least || pixels > MaxWindowSide) return false;
    side = static_cast<int>(pixels);
    return true;
}

std::string VolumeLevel(int volume) { return std::to_string(VolumeLevels + volume / VolumeStep); }

std::string Quoted(std::string_view value) {
    constexpr size_t Shown = 40;
    return "\"" + std::string(value.substr(0, Shown)) + (value.size() > Shown ? "...\"" : "\"");
}

}  // namespace

SettingsRead ParseSettings(std::string_view text, const Settings& defaults, const TStringList& themes) {
    SettingsRead read{defaults, ""};
    int problems = 0;
    const auto problem = [&](int lineNumber, const std::string& what) {
        if (problems++ == 0) read.Problem = "line " + std::to_string(lineNumber) + ": " + what;
    };
    if (text.find('\0') != std::string_view::npos) {
        read.Problem = "is not a text file; the defaults are used";
        return read;
    }
    // An editor's byte-order mark is no part of the first key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!IsTextLine(line)) {
            problem(lineNumber, "is not UTF-8 text");
            continue;
        }
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) continue;  // a line of no key: left alone
        const std::string_view key = Trimmed(trimmed.substr(0, equals));
        const std::string_view value = Trimmed(trimmed.substr(equals + 1));
        if (key == "music" || key == "sounds") {
            int& volume = key == "music" ? read.Values.MusicVolume : read.Values.EffectsVolume;
            if (!ReadVolume(value, volume))
                problem(lineNumber, std::string(key) + " " + Quoted(value) + " is not a whole number from 0 to 20");
        } else if (key == "theme") {
            bool found = false;
            for (int32_t i = 0; i < themes.Count() && !found; ++i) found = Trimmed(themes.Get(i)) == value;
            if (found)
                read.Values.Theme = std::string(value);
            else
                problem(lineNumber, "theme " + Quoted(value) + " is not in the theme list");
        } else if (key == "display") {
            if (value == "window" || value == "full screen")
                read.Values.FullScreen = value == "full screen";
            else
                problem(lineNumber, "display " + Quoted(value) + " is neither \"window\" nor \"full screen\"");
        } else if (key == "window width" || key == "window height") {
            const bool width = key == "window width";
            const int least = width ? platform::ScreenWidth : platform::ScreenHeight;
            if (!ReadWindowSide(value, least, width ? read.Values.WindowWidth : read.Values.WindowHeight))
                problem(lineNumber, std::string(key) + " " + Quoted(value) + " is not a whole number from " +
                                        std::to_string(least) + " to " + std::to_string(MaxWindowSide));
        }
        // Any other key is someone else's: passed over.
    }
    if (problems > 1) read.Problem += " (and " + std::to_string(problems - 1) + " more)";
    if (problems > 0) read.Problem += "; the defaults are used there";
    return read;
}

std::string SettingsFileText(const Settings& settings) {
    return "# Ardisle's settings, kept between games. Volumes go from 0 (silent) to 20 (full);\n"
           "# the theme is a name from Theme.lst; the display is \"window\" or \"full screen\".\n"
           "music = " +
           VolumeLevel(settings.MusicVolume) + "\nsounds = " + VolumeLevel(settings.EffectsVolume) +
           "\ntheme = " + settings.Theme + "\ndisplay = " + (settings.FullScreen ? "full screen" : "window") + "\n" +
           // Only a size the player chose: the desktop's scale gives the rest.
           (settings.WindowWidth > 0 && settings.WindowHeight > 0
                ? "window width = " + std::to_string(settings.WindowWidth) +
                      "\nwindow height = " + std::to_string(settings.WindowHeight) + "\n"
                : std::string());
}

Settings SettingsOf(const TForm1& form) {
    Settings settings;
    settings.MusicVolume = form.DXWaveList1.Count() > sndMusic ? form.DXWaveList1[sndMusic].Volume() : 0;
    settings.EffectsVolume = form.EffectsVolume;
    settings.Theme = form.Themes ? std::string(Trimmed(form.Themes->GetCurrent())) : std::string();
    settings.FullScreen = !form.Windowed;
    form.DXDraw1.WindowSize(settings.WindowWidth, settings.WindowHeight);
    return settings;
}

void ApplySettings(TForm1& form, const Settings& settings) {
    const Settings now = SettingsOf(form);
    if (settings.MusicVolume != now.MusicVolume && form.DXWaveList1.Count() > sndMusic)
        form.DXWaveList1[sndMusic].SetVolume(settings.MusicVolume);
    if (settings.EffectsVolume != now.EffectsVolume) {
        SetEffectsVolume(form, settings.EffectsVolume);
    }
    if (settings.Theme != now.Theme && form.Themes) {
        for (int32_t i = 0; i < form.Themes->Count(); ++i)
            if (Trimmed(form.Themes->Get(i)) == settings.Theme) {
                form.Themes->CurrentIndex = i;
                break;
            }
    }
    form.DXDraw1.WindowWidth = settings.WindowWidth;
    form.DXDraw1.WindowHeight = settings.WindowHeight;
    if (settings.FullScreen != now.FullScreen) {
        form.Windowed = !settings.FullScreen;
        form.DXDraw1.FullScreen = settings.FullScreen;
    }
}

std::string SettingsFile(bool homeFallback) {
    const std::string folder = platform::XdgFolder("XDG_CONFIG_HOME", ".config", homeFallback);
    return folder.empty() ? "" : folder + "/ardisle/settings.conf";
}

SettingsKeeper::SettingsKeeper(std::string file, std::ostream& log, std::optional<bool> fullScreenThisRun)
    : file_(std::move(file)), log_(log), fullScreenThisRun_(fullScreenThisRun) {}

void SettingsKeeper::Tell(const std::string& what) {
    log_ << "ardisle: " << what << "\n";
    log_.flush();
}

void SettingsKeeper::Load(TForm1& form) {
    LoadFile(form);
    if (!fullScreenThisRun_) return;
    Settings thisRun = kept_;
    thisRun.FullScreen = *fullScreenThisRun_;
    ApplySettings(form, thisRun);
}

void SettingsKeeper::LoadFile(TForm1& form) {
    kept_ = SettingsOf(form);
    loaded_ = true;
    if (file_.empty()) return;
    const platform::SmallFile file = platform::ReadSmallFile(file_, MaxSettingsFileBytes);
    if (file.Result != platform::SmallFile::Outcome::Read) {
        if (file.Result != platform::SmallFile::Outcome::Missing)
            Tell(file_ + ": " + platform::SmallFileProblem(file, MaxSettingsFileBytes) + "; the defaults are used");
        return;
    }
    static const TStringList noThemes;
    const SettingsRead read = ParseSettings(file.Bytes, kept_, form.Themes ? *form.Themes : noThemes);
    if (!read.Problem.empty()) Tell(file_ + ": " + read.Problem);
    ApplySettings(form, read.Values);
    kept_ = SettingsOf(form);
}

void SettingsKeeper::SaveIfChanged(const TForm1& form) {
    if (!loaded_) return;  // the game never started: nothing of it to keep
    Settings now = SettingsOf(form);
    if (fullScreenThisRun_ && now.FullScreen == *fullScreenThisRun_)
        now.FullScreen = kept_.FullScreen;
    else
        fullScreenThisRun_.reset();  // the player changed it: kept from now on
    if (now == kept_) return;
    std::string failed = file_.empty() ? "settings are not kept: neither XDG_CONFIG_HOME nor HOME names a folder"
                                       : platform::ReplaceFileWhole(file_, SettingsFileText(now));
    if (failed.empty()) {
        kept_ = now;
        return;
    }
    if (!file_.empty()) failed = file_ + ": " + failed + "; the settings are not kept";
    if (!writeFailureTold_) Tell(failed);
    writeFailureTold_ = true;
}
