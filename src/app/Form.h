// TForm1, the game's one form: its eight platform components, every piece of game state
// and the game's operations. Each operation is defined in the file of its topic
// (FillCell in game/board.cpp, DrawMenu in screens/menu.cpp, ...).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScoreTable.h"
#include "assets/StringList.h"
#include "game/Ball.h"
#include "game/Cells.h"
#include "game/Cross.h"
#include "game/Kradd.h"
#include "game/Random.h"
#include "platform/draw/Surface.h"
#include "platform/pictures/ImageList.h"
#include "platform/sound/Sound.h"
#include "platform/system/Timers.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"

enum GameState : uint8_t {
    gsNone = 0,
    gsMenu = 1,
    gsPlay = 2,
    gsPause = 3,
    gsAbout = 4,
    gsGameOver = 5,
    gsLevelDone = 6,
    gsOptions = 7,
    gsBestGames = 8,
    gsHelp = 9,
};
// The last screen: the screens are gsMenu..LastScreen. A new screen after it moves this too.
inline constexpr GameState LastScreen = gsHelp;

// The caption of the window and the title of the error box.
inline const std::string ApplicationTitle = "Ardisle";

// The two font families of the game's texts: the status bar, the console and the options
// in the one, the pause, about and game-over panels in the other.
inline const std::string SerifFont = "Times New Roman";
inline const std::string FixedFont = "Courier New";

class TForm1 {
public:
    // devices: the window and sound card, or their stand-ins (the script runner, the tests).
    TForm1(const platform::Clock& clock, platform::Devices devices);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- the components, in the form's order ---
    platform::FrameTimer Timer1;
    platform::ImageList DXImageList1;
    platform::WaveList DXWaveList1;
    platform::SoundDevice DXSound1;
    platform::MessageTimer Timer2;
    platform::Input DXInput1;
    platform::Display DXDraw1;
    platform::ImageList DXImageList2;

    // --- the fields ---
    int32_t PanelX = 0;
    int32_t PanelY = 0;
    std::vector<TBall> Balls;
    std::unique_ptr<platform::Surface> BoardSurface;  // exist only while the display is up
    std::unique_ptr<platform::Surface> PictureSurface;
    int32_t Counter = 0;                                 // while playing its low 8 bits are the ball count
    std::array<uint8_t, GridColumns * GridRows> Grid{};  // cell (c, r) at CellIndex(c, r)
    std::unique_ptr<TCross> Cross;
    std::unique_ptr<TStringList> Themes;
    int32_t EffectsVolume = 0;
    bool Windowed = false;
    int32_t FilledCells = 0;
    int32_t TargetCells = 0;
    std::string TargetText;
    uint8_t Lives = 0;  // 8 bits wide on purpose: additions wrap modulo 256
    uint8_t Level = 0;  // 8 bits wide: level 255 is the last distinct level
    int32_t Score = 0;
    GameState State = gsNone;
    uint8_t MenuIndex = 0;
    bool ConsoleOn = false;
    std::string ConsoleText;
    std::unique_ptr<TKradd> Explosions;
    GameState HelpLeftFrom = gsNone;  // the screen the help screen goes back to

    // The form's outer size in pixels (window frame included); never below 640 x 480.
    int32_t Width = 648;
    int32_t Height = 504;

    // Called when the options screen is left (or ends on the title menu by a display
    // change), so that what the player set there can be kept.
    std::function<void()> OnOptionsLeft;

    // --- the ten best games ---
    // Where a host keeps them (app/FormHost.h): the table as it stands (a file that cannot
    // be read told only when asked: a game about to be added tells it as it is added), and a
    // game added to it. Without KeepBestGame no game asks for a name, and a game's end goes
    // on to the title menu; without ReadBestGames the table screen shows BestGames as it is.
    std::function<ScoreTable(bool tellProblem)> ReadBestGames;
    std::function<ScoreAdded(const ScoreRow&)> KeepBestGame;
    std::string PlayerName;      // the name a best game gets unless the player types another
    ScoreTable BestGames;        // as the table screen shows it
    int BestGamesMarked = -1;    // the row of the game just kept (or being named), -1 for none
    bool NameEntry = false;      // the player is typing the name of a best game
    std::string EnteredName;     // UTF-8, as typed so far
    bool NamePrefilled = false;  // EnteredName is the prefilled name: the first letter typed replaces it
    std::unique_ptr<platform::Surface> BestGamesPanel;  // "Info" grown for the table, made once

    RandomGenerator Rng;
    uint32_t Random(uint32_t n) { return Rng.Next(n); }

    // --- start-up and the display (app/form.cpp) ---
    void FormCreate();
    void DXDraw1Initialize();
    void DXDraw1Finalize();
    // Ends the program at once.
    [[noreturn]] void Terminate();

    // --- the board (game/board.cpp) ---
    void FillCell(uint8_t Col, uint8_t Row);
    void ClearCell(uint8_t Col, uint8_t Row);
    void LoadPicture(const std::string& Path);
    void PrepareBoard();

    // --- balls and the motion tick (game/motion.cpp) ---
    void Timer2Timer();
    void AmbientSounds();
    void PlaceBalls();

    // --- game progress (game/progress.cpp) ---
    void SetBallCount(uint8_t Count);
    void NewGame();
    void NextLevel();
    void LevelDone();
    void GameOver();

    // --- the command console (game/console.cpp) ---
    void PlayKey(uint16_t Key);

    // --- frame loop and input routing (app/frame_loop.cpp) ---
    void Timer1Timer();
    void DrawStatusBar();
    void DrawPlay();
    void DXDraw1KeyDown(uint16_t Key);
    // Text the keyboard layout typed (UTF-8), for the name of a best game.
    void DXDraw1TextInput(const std::string& Text);
    void DXDraw1MouseDown(platform::MouseButton Button, int32_t X, int32_t Y);

    // --- title menu (screens/menu.cpp) ---
    void ShowMenu();
    void DrawMenu();
    void MenuKey(uint16_t Key);

    // --- options (screens/options.cpp) ---
    void ShowOptions();
    void DrawOptions();
    void OptionsKey(uint16_t Key);

    // --- pause, about, game over, level transition (screens/*.cpp) ---
    void Pause();
    // The window lost the focus or cannot be seen: play pauses as Escape pauses it.
    void PlayerLookedAway();
    void DrawPause();
    void PauseKey(uint16_t Key);
    void ShowAbout();
    void DrawAbout();
    void AboutKey(uint16_t Key);
    void DrawGameOver();
    void GameOverKey(uint16_t Key);
    void DrawLevelDone();

    // --- the ten best games (screens/best_games.cpp) ---
    // Shows the table from the title menu.
    void ShowBestGames();
    void DrawBestGames();
    void BestGamesKey(uint16_t Key);
    void BestGamesText(const std::string& Text);
    // The game ended (game over, or left from the pause dialog): one that belongs in the
    // table asks for its player's name; otherwise, or where no table is kept, the menu.
    void GameEnded();
    // Keeps the game whose name is being typed, under the name typed (or, when asked, the
    // prefilled one); the table then shows it marked.
    void KeepNamedGame(bool prefilledName);

    // --- help, from the title menu and the pause dialog (screens/help.cpp) ---
    void ShowHelp();
    void DrawHelp();
    void HelpKey(uint16_t Key);
};
