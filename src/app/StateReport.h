// Text views of the form for the script runner and the tests: the state as one line of
// JSON, and the grid drawn as text.
#pragma once

#include <string>

#include "app/Form.h"

std::string StateJson(const TForm1& form);
// 43 lines, rows 0 to 42, of 64 characters each, every line ending in "\n":
// '.' empty, '#' wall, '+' plus arm, '-' minus arm, 'o' reached, '?' any other code.
std::string GridText(const TForm1& form);
std::string JsonString(const std::string& text);
