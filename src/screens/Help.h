// The help screen's texts and place (screens/help.cpp), shared with the title menu's hint
// and with the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/Surface.h"
#include "screens/Panel.h"

// The panel of the help screen: "Info" at twice its size, centred on the display, more
// opaque than the small panels (as the table of best games): a dozen lines must read over
// any picture.
platform::Rect HelpPanel(const TForm1& form);
constexpr int HelpOpacity = 190;
// The heading in the pause dialog's letters, then the lines in the about screen's, each
// its Top pixels below the panel's top.
extern const PanelText HelpHeadingFont;
extern const PanelText HelpFont;
extern const std::vector<PanelLine> HelpHeading;
extern const std::vector<PanelLine> HelpLines;
// The title menu's line under its panel, in HelpFont, that names the help and table keys.
extern const std::string MenuKeysHint;
