// The table of the ten best games: its order, its names, its file and adding a game to it.
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/ScoreTable.h"
#include "assets/TextHelpers.h"
#include "platform/system/FileLock.h"
#include "platform/system/PlayerFiles.h"

namespace {

constexpr std::string_view ScoreReplacement = "\xEF\xBF\xBD";  // U+FFFD
// How long a game waits for another to finish writing the table before it writes anyway.
constexpr int ScoreLockWaitMilliseconds = 3000;

// Whether a game of this score and level is better than row b; a tie is not.
bool ScoreBetter(int32_t score, int level, const ScoreRow& b) {
    return score > b.Score || (score == b.Score && level > b.Level);
}

bool ReadScoreValue(std::string_view text, int32_t& score) {
    const bool negative = !text.empty() && text[0] == '-';
    int64_t value = 0;
    if (!ReadDigits(negative ? text.substr(1) : text, 10, value)) return false;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    score = static_cast<int32_t>(value);
    return true;
}

bool IsScoreDate(std::string_view text) {
    int64_t year = 0, month = 0, day = 0;
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && ReadDigits(text.substr(0, 4), 4, year) &&
           ReadDigits(text.substr(5, 2), 2, month) && ReadDigits(text.substr(8, 2), 2, day) && month >= 1 &&
           month <= 12 && day >= 1 && day <= 31;
}

// The row of one line of the file, or none.
std::optional<ScoreRow> ReadScoreLine(std::string_view line) {
    std::string_view fields[3];
    for (auto& field : fields) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    ScoreRow row;
    int64_t level = 0;
    if (!ReadScoreValue(fields[0], row.Score) || !ReadDigits(fields[1], 9, level) || !IsScoreDate(fields[2]))
        return std::nullopt;
    row.Level = static_cast<int>(level);
    row.Date = std::string(fields[2]);
    row.Name = std::string(line);
    // A name the game would not have written (a tab, a control character, not UTF-8).
    if (row.Name.empty() || SafeName(row.Name, "") != row.Name) return std::nullopt;
    return row;
}

std::string CleanScoreName(std::string_view bytes) {
    std::string kept;
    bool replaced = false;  // the last character kept was a replacement
    for (size_t i = 0; i < bytes.size();) {
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(bytes, i, code);
        if (length == 0) {
            if (!replaced) kept += ScoreReplacement;
            replaced = true;
            ++i;
            continue;
        }
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (!control) {
            kept.append(bytes.substr(i, length));
            replaced = false;
        }
        i += length;
    }
    // Trimmed, cut to the bound, and trimmed again where the cut left a space at the end.
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    size_t characters = 0;
    for (size_t i = 0; i < kept.size(); ++characters) {
        if (characters == MaxScoreNameLength) {
            kept.resize(i);
            break;
        }
        uint32_t code = 0;
        i += Utf8CharacterAt(kept, i, code);
    }
    kept.resize(kept.find_last_not_of(' ') + 1);
    return kept;
}

size_t CharacterCount(std::string_view text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(text, i, code);
        i += length == 0 ? 1 : length;
    }
    return characters;
}

void TellScores(std::ostream& log, const std::string& file, const std::string& what) {
    log << "ardisle: " << file << ": " << what << "\n";
    log.flush();
}

}  // namespace

bool ScoreTable::Qualifies(int32_t score, int level) const {
    return Rows.size() < ScoreTableRows || ScoreBetter(score, level, Rows.back());
}

std::optional<size_t> ScoreTable::Insert(const ScoreRow& row) {
    size_t place = 0;
    while (place < Rows.size() && !ScoreBetter(row.Score, row.Level, Rows[place])) ++place;
    if (place >= ScoreTableRows) return std::nullopt;
    Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(place), row);
    if (Rows.size() > ScoreTableRows) Rows.resize(ScoreTableRows);
    return place;
}

std::optional<ScoreTable> ParseScoreTable(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // an editor's byte-order mark
    std::vector<ScoreRow> rows;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        std::optional<ScoreRow> row = ReadScoreLine(line);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    // Inserted in the file's order: rows out of order find their place, ties keep the order.
    ScoreTable table;
    for (const ScoreRow& row : rows) table.Insert(row);
    return table;
}

std::string ScoreTableText(const ScoreTable& table) {
    std::string text = "# Ardisle: the ten best games. Score, level, date, name: one game a line, tab-separated\n";
    for (const ScoreRow& row : table.Rows)
        text += std::to_string(row.Score) + "\t" + std::to_string(row.Level) + "\t" + row.Date + "\t" + row.Name + "\n";
    return text;
}

std::string SafeName(std::string_view bytes, std::string_view fallback) {
    std::string name = CleanScoreName(bytes);
    return name.empty() ? CleanScoreName(fallback) : name;
}

std::string NameTyped(std::string_view name, std::string_view typed) {
    std::string kept(name);
    size_t characters = CharacterCount(kept);
    for (size_t i = 0; i < typed.size() && characters < MaxScoreNameLength;) {
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(typed, i, code);
        if (length == 0) {
            ++i;
            continue;
        }
        if (code >= 0x20 && !(code >= 0x7F && code <= 0x9F)) {
            kept.append(typed.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return kept;
}

std::string NameErased(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && (static_cast<unsigned char>(name[end - 1]) & 0xC0) == 0x80) --end;
    return std::string(name.substr(0, end > 0 ? end - 1 : 0));
}

std::string ScoreDate(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string ScoreTableFile(bool homeFallback) {
    const std::string folder = platform::XdgFolder("XDG_DATA_HOME", ".local/share", homeFallback);
    return folder.empty() ? "" : folder + "/ardisle/scores";
}

ScoreTable ReadScoreTable(const std::string& file, std::ostream& log) {
    if (file.empty()) return {};
    const platform::SmallFile read = platform::ReadSmallFile(file, MaxScoreFileBytes);
    if (read.Result == platform::SmallFile::Outcome::Missing) return {};
    if (read.Result != platform::SmallFile::Outcome::Read) {
        TellScores(log, file, platform::SmallFileProblem(read, MaxScoreFileBytes) + "; no table is shown");
        return {};
    }
    std::optional<ScoreTable> table = ParseScoreTable(read.Bytes);
    if (!table) TellScores(log, file, "is not a table of scores; no table is shown");
    return table ? *table : ScoreTable();
}

ScoreAdded AddScore(const std::string& file, const ScoreRow& row, std::ostream& log) {
    ScoreAdded added;
    if (file.empty()) {
        log << "ardisle: the scores are not kept: neither XDG_DATA_HOME nor HOME names a folder\n";
        log.flush();
        return added;
    }
    const platform::FileLock lock(file + ".lock", ScoreLockWaitMilliseconds);
    // Without the lock the game is still kept: of two games at once the last may then win.
    std::string told = lock.Held() ? "" : lock.Problem() + "; the table is written without it";

    const platform::SmallFile read = platform::ReadSmallFile(file, MaxScoreFileBytes);
    std::optional<ScoreTable> table;
    std::string problem;
    if (read.Result == platform::SmallFile::Outcome::Missing) {
        table = ScoreTable();
    } else if (read.Result == platform::SmallFile::Outcome::NotRegular) {
        // A folder, FIFO, device or socket is someone's on purpose: not renamed, not replaced.
        TellScores(log, file, "is not a regular file; the game is not kept");
        return added;
    } else if (read.Result == platform::SmallFile::Outcome::Read) {
        table = ParseScoreTable(read.Bytes);
        if (!table) problem = "is not a table of scores";
    } else {
        problem = platform::SmallFileProblem(read, MaxScoreFileBytes);
    }
    if (!table) {
        const std::string aside = file + ".bad";
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            TellScores(log, file, problem + " and cannot be moved aside to " + aside + "; the game is not kept");
            return added;
        }
        told = problem + "; moved aside to " + aside + ", a new table is started" + (told.empty() ? "" : "; " + told);
        table = ScoreTable();
    }

    ScoreRow kept = row;
    kept.Name = SafeName(row.Name, "?");
    added.Place = table->Insert(kept);
    if (added.Place) {
        if (std::string failed = platform::ReplaceFileWhole(file, ScoreTableText(*table)); !failed.empty()) {
            told = failed + "; the game is not kept" + (told.empty() ? "" : "; " + told);
            table->Rows.erase(table->Rows.begin() + static_cast<std::ptrdiff_t>(*added.Place));
            added.Place.reset();
        }
    }
    if (!told.empty()) TellScores(log, file, told);
    added.Table = std::move(*table);
    return added;
}
