// Fuzzes the theme list as the game uses it: Theme.lst read by the string list, each name
// turned into a level picture's path, and the current name drawn as the options screen does.
#include "FuzzInput.h"
#include "assets/AssetTables.h"
#include "assets/StringList.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Surface.h"
#include "platform/system/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input;
    static platform::Surface screen(640, 480);
    TStringList themes;
    try {
        themes.LoadFromFile(input.Hold(data, size));
    } catch (const platform::Error&) {
        return 0;
    }
    for (int32_t i = 0; i < themes.Count(); ++i)
        if (IsThemeFolderName(themes.Get(i))) (void)LevelPicturePath(themes.Get(i), 1 + i % 22);
    platform::Canvas& canvas = screen.GetCanvas();
    canvas.Font.Bold = true;
    canvas.Brush.Clear = true;
    canvas.TextOut(243, 193, themes.GetCurrent());  // where the options screen puts the name
    return 0;
}
