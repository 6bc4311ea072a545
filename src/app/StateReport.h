// Text views of the form for the script runner and the tests: the state as one line of
// JSON, and the grid drawn as text.
#pragma once

#include <string>
#include <vector>

#include "app/Form.h"

// One key of the state and its value as JSON text, in the order of the whole state.
struct StateField {
    std::string Key;
    std::string Value;
};
std::vector<StateField> StateFields(const TForm1& form);
// The fields as one JSON object, in their order.
std::string StateJson(const std::vector<StateField>& fields);
// The whole state.
std::string StateJson(const TForm1& form);
// 43 lines, rows 0 to 42, of 64 characters each, every line ending in "\n":
// '.' empty, '#' wall, '+' plus arm, '-' minus arm, 'o' reached, '?' any other code.
std::string GridText(const TForm1& form);
std::string JsonString(const std::string& text);
