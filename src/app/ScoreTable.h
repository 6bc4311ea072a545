// The table of the ten best games: its rows and their order, the names kept in it, its file
// of tab-separated lines, and adding a game to it while other games may be doing the same.
#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScoreRow {
    std::string Name;   // as SafeName gives it
    int32_t Score = 0;  // below zero when the game lost more than it won
    int Level = 0;      // the level the game reached
    std::string Date;   // YYYY-MM-DD, the day the game ended
    bool operator==(const ScoreRow&) const = default;
};

constexpr size_t ScoreTableRows = 10;
constexpr size_t MaxScoreNameLength = 24;  // characters, not bytes
// The most a table's file may hold; a larger one is not read at all.
constexpr size_t MaxScoreFileBytes = 64 * 1024;

// The best games, best first: by score, then by level; of two that tie, the one that was in
// the table first stays above (the day alone cannot order two games of one day).
struct ScoreTable {
    std::vector<ScoreRow> Rows;  // at most ScoreTableRows

    // Whether a game of this score and level would have a row.
    bool Qualifies(int32_t score, int level) const;
    // Puts row in its place below every row as good as it, the last row leaving a full
    // table. Gives the new row's place (0 the best), or none when it does not qualify.
    std::optional<size_t> Insert(const ScoreRow& row);

    bool operator==(const ScoreTable&) const = default;
};

// The table a file's text gives, or none when any line is neither empty, nor a "#" comment,
// nor a row "score<TAB>level<TAB>date<TAB>name" with a name as SafeName keeps it. Rows out of
// order are put in order (rows that tie keep the file's order); only the ten best are kept.
std::optional<ScoreTable> ParseScoreTable(std::string_view text);

// The file's text: a comment naming the game, then one row a line, best first.
std::string ScoreTableText(const ScoreTable& table);

// A name that can be stored and drawn whatever bytes it was typed or read as: control
// characters (C0, DEL, C1) dropped; every byte that starts no well-formed UTF-8 character
// replaced by U+FFFD (a run of them by one), so that a player sees something was there;
// spaces trimmed at both ends; at most MaxScoreNameLength characters. Empty after that, the
// name is `fallback`, cleaned the same way.
std::string SafeName(std::string_view bytes, std::string_view fallback);

// The name being typed, with more text typed: each character kept but control characters
// and bytes that start no character, up to MaxScoreNameLength characters in all.
std::string NameTyped(std::string_view name, std::string_view typed);
// The name being typed without its last character (Backspace).
std::string NameErased(std::string_view name);

// The day of `when` in local time as the table writes it, YYYY-MM-DD.
std::string ScoreDate(std::time_t when);

// Where the table is kept: $XDG_DATA_HOME/ardisle/scores, else, when homeFallback,
// ~/.local/share/ardisle/scores; empty where there is no such folder. The script runner
// passes false, so that a test never reads or writes the player's own table.
std::string ScoreTableFile(bool homeFallback);

// The table as the file holds it now, for showing it: empty when there is none, or when the
// file cannot be used (told in one line on log; the next AddScore moves it aside).
ScoreTable ReadScoreTable(const std::string& file, std::ostream& log);

struct ScoreAdded {
    ScoreTable Table;             // as the file holds it after the game was added
    std::optional<size_t> Place;  // the game's row, or none when it is not in the ten
};

// Adds a finished game to the table in file: under a lock on file + ".lock" it reads the
// file again, inserts the row (its name cleaned by SafeName, "?" when empty) and replaces
// the file whole, so that two games ending at once both keep their rows. A file that is not
// a table (corrupt, binary, too large, unreadable) is renamed to file + ".bad" and a new
// table started; a folder, FIFO, device or socket in its place is left alone and the game
// not kept. Each problem is told in one line on log, "ardisle: <file>: ...".
ScoreAdded AddScore(const std::string& file, const ScoreRow& row, std::ostream& log);
