// The host of the form: start-up by stages, frames and ticks at the handlers' edge.
#include <sstream>

#include "app/FormHost.h"
#include "app/Settings.h"
#include "platform/draw/Canvas.h"

FormHost::FormHost(std::unique_ptr<platform::Clock> clock, platform::Devices devices, ErrorSink showError)
    : clock_(std::move(clock)), devices_(devices), showError_(std::move(showError)) {}

// Program end keeps what changed since the options were last left, and a best game whose
// name was being typed, under the name typed so far.
FormHost::~FormHost() {
    if (settings_ && form_) settings_->SaveIfChanged(*form_);
    if (form_) Handle([&] { form_->KeepNamedGame(false); });
}

void FormHost::KeepSettings(const std::string& file, std::ostream& log, std::optional<bool> fullScreenThisRun) {
    settings_ = std::make_unique<SettingsKeeper>(file, log, fullScreenThisRun);
}

void FormHost::KeepBestGames(const std::string& file, std::ostream& log, const std::string& playerName) {
    bestGames_ = std::make_unique<BestGamesPlace>(BestGamesPlace{file, &log, playerName, ""});
}

namespace {

void HookBestGames(TForm1& form, BestGamesPlace& kept) {
    form.PlayerName = kept.PlayerName;
    form.ReadBestGames = [&kept](bool tellProblem) {
        std::ostringstream told;
        ScoreTable table = ReadScoreTable(kept.File, told);
        if (tellProblem && told.str() != kept.LastTold) *kept.Log << told.str() << std::flush;
        if (tellProblem) kept.LastTold = told.str();
        return table;
    };
    form.KeepBestGame = [&kept](const ScoreRow& row) {
        kept.LastTold.clear();
        return AddScore(kept.File, row, *kept.Log);
    };
}

}  // namespace

bool FormHost::Start(StartStage last) {
    if (failed_) return false;
    const auto stage = [&](StartStage which, auto&& run) {
        if (stagesRun_ > static_cast<int>(which)) return true;
        if (!Handle(run)) {
            failed_ = true;
            return false;
        }
        stagesRun_ = static_cast<int>(which) + 1;
        return true;
    };
    if (!stage(StartStage::Created, [&] {
            form_ = std::make_unique<TForm1>(*clock_, devices_);
            if (bestGames_) HookBestGames(*form_, *bestGames_);
            platform::ResolveFonts({SerifFont, FixedFont});
            form_->DXDraw1.Open();
        }))
        return false;
    if (last == StartStage::Created) return true;
    // The game cannot run without its assets.
    if (!stage(StartStage::Started, [&] {
            form_->FormCreate();
            // The device's opening starts before the display comes up; the game never waits
            // for it, and plays silent until it is open.
            form_->DXSound1.Initialize();
            if (settings_) {
                settings_->Load(*form_);
                form_->OnOptionsLeft = [this] { settings_->SaveIfChanged(*form_); };
            }
        }))
        return false;
    if (last == StartStage::Started) return true;
    // An error after the display came up (the title picture) is shown and the game goes
    // on; a display that did not come up ends it.
    if (stagesRun_ <= static_cast<int>(StartStage::Up)) {
        Handle([&] { form_->DXDraw1.Initialize(); });
        // A full screen kept from an earlier run that this display cannot give: the window,
        // so that the settings never stop the game.
        if (settings_ && !form_->DXDraw1.IsUp() && form_->DXDraw1.FullScreen) {
            form_->Windowed = true;
            form_->DXDraw1.FullScreen = false;
            Handle([&] { form_->DXDraw1.Initialize(); });
        }
        stagesRun_ = static_cast<int>(StartStage::Up) + 1;
        failed_ = !form_->DXDraw1.IsUp();
    }
    return !failed_;
}

bool FormHost::CanFrame() const { return form_->Timer1.Enabled() && form_->DXDraw1.CanDraw(); }

void FormHost::Frame() {
    if (!CanFrame()) return;
    form_->Timer1.CountTick();
    Handle([&] { form_->Timer1Timer(); });
}

void FormHost::Tick() {
    if (!form_->Timer2.Enabled()) return;
    Handle([&] { form_->Timer2Timer(); });
}

void FormHost::FireDueTick() {
    Handle([&] { form_->Timer2.Fire(); });
}
