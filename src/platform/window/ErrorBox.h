// The error box the player sees when an error ends what the game was doing.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Shows the error box (a modal message box with an error icon where a display exists), in
// a process of its own that no other thread of ours runs beside (the caller closes the sound
// device). A quit signal closes it; none is shown once one came. Its text is BoxText's, of
// at most BoxColumns characters a line and no wider than the screen. On a screen of fewer
// than 15 bits a pixel, where SDL's box cannot be read, none is shown: the line on standard
// error says it all.
void ShowErrorBox(const std::string& title, const std::string& message);

// The longest line of the box, in characters.
constexpr size_t BoxColumns = 80;
// The text as the box shows it: each byte that is no part of a valid UTF-8 character shown
// as U+FFFD (standard error has the bytes themselves), and each line longer than columns
// characters wrapped: after the last space or '/' that keeps it within columns, else at
// columns.
std::string BoxText(const std::string& text, size_t columns);

}  // namespace platform
