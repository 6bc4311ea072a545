// The form's state as JSON and its grid as text.
#include <algorithm>
#include <sstream>

#include "app/StateReport.h"
#include "assets/AssetTables.h"
#include "game/Board.h"
#include "game/Motion.h"

// Renders a form as text in two separate ways without changing it: its state as one JSON object
// and its grid as rows of characters. StateFields pairs each key with a value that is already
// finished JSON, built by the small helpers for strings, booleans, numbers and nested lists.
// StateJson then only joins these pairs, so quoting and escaping must be done before a value
// reaches it. JsonString escapes quotes, backslashes and control bytes, and passes bytes from 0x20
// up unchanged, so UTF-8 text survives. GridText reads the cells directly and takes no part in the
// JSON.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

namespace {

// The 64-bit parameter holds the whole range of the unsigned 32-bit seed, so 4294967295 does not
// turn negative, and 8-bit values come out as digits rather than characters.
std::string Number(int64_t value) { return std::to_string(value); }

std::string BallsJson(const TForm1& form) {
    std::ostringstream out;
    out << "[";
    // The ball count is the low 8 bits of Counter, so a Counter of 0x103 gives 3 balls; the size
    // of Balls caps it, because those bits can name more balls than the array holds.
    const size_t balls = std::min<size_t>(BallCount(form), form.Balls.size());
    for (size_t i = 0; i < balls; ++i) {
        const TBall& b = form.Balls[i];
        // Col and Row are uint8_t, which a stream writes as a raw character; the casts to int make
        // them numbers.
        out << (i ? "," : "") << "{\"X\":" << b.X << ",\"Y\":" << b.Y << ",\"DX\":" << b.DX << ",\"DY\":" << b.DY
            << ",\"Col\":" << int(b.Col) << ",\"Row\":" << int(b.Row) << "}";
    }
    out << "]";
    return out.str();
}

std::string CrossJson(const TForm1& form) {
    // With no cross the value is JSON null, so the key is still present in the report.
    if (!form.Cross) return "null";
    const TCross& c = *form.Cross;
    std::ostringstream out;
    out << "{\"OriginCol\":" << c.OriginCol << ",\"OriginRow\":" << c.OriginRow << ",\"PlusLength\":" << c.PlusLength
        << ",\"MinusLength\":" << c.MinusLength << ",\"Direction\":" << int(c.Direction) << "}";
    return out.str();
}

std::string ExplosionsJson(const TForm1& form) {
    if (!form.Explosions) return "null";
    const TKradd& k = *form.Explosions;
    std::ostringstream out;
    out << "{\"Count\":" << int(k.Count) << ",\"Slots\":[";
    // Both bounds are needed: slots from Count on are not in use, and Count is a public field that
    // need not match the size of Slots.
    for (size_t i = 0; i < k.Count && i < k.Slots.size(); ++i) {
        const TKraddItem& s = k.Slots[i];
        out << (i ? "," : "") << "{\"Col\":" << s.Col << ",\"Row\":" << s.Row << ",\"Frame\":" << s.Frame << "}";
    }
    out << "]}";
    return out.str();
}

std::string BestGamesJson(const TForm1& form) {
    std::string out = "[";
    for (size_t i = 0; i < form.BestGames.Rows.size(); ++i) {
        const ScoreRow& row = form.BestGames.Rows[i];
        // The comma belongs to the start of each row but the first, so an empty table gives [] and
        // no comma trails.
        out += (i ? ",{\"Name\":" : "{\"Name\":") + JsonString(row.Name) + ",\"Score\":" + Number(row.Score) +
               ",\"Level\":" + Number(row.Level) + ",\"Date\":" + JsonString(row.Date) + "}";
    }
    return out + "]";
}

}  // namespace

std::vector<StateField> StateFields(const TForm1& form) {
    // The music item exists only when the list holds more than sndMusic (5) items, that is at
    // least six; a shorter list reports volume 0 instead of being indexed past its end.
    const int musicVolume = form.DXWaveList1.Count() > sndMusic ? form.DXWaveList1[sndMusic].Volume() : 0;
    // The order here is the order of the keys in the JSON. Text must go through JsonString, since
    // a bare string would be joined unquoted.
    return {
        {"State", Number(form.State)},
        {"Level", Number(form.Level)},
        {"Lives", Number(form.Lives)},
        {"Score", Number(form.Score)},
        {"Counter", Number(form.Counter)},
        {"FilledCells", Number(form.FilledCells)},
        {"TargetCells", Number(form.TargetCells)},
        {"TargetText", JsonString(form.TargetText)},
        {"MenuIndex", Number(form.MenuIndex)},
        {"PanelX", Number(form.PanelX)},
        {"PanelY", Number(form.PanelY)},
        {"ConsoleOn", Bool(form.ConsoleOn)},
        {"ConsoleText", JsonString(form.ConsoleText)},
        {"EffectsVolume", Number(form.EffectsVolume)},
        {"MusicVolume", Number(musicVolume)},
        {"Windowed", Bool(form.Windowed)},
        {"ThemeIndex", Number(form.Themes ? form.Themes->CurrentIndex : 0)},
        {"ThemeCount", Number(form.Themes ? form.Themes->Count() : 0)},
        {"Timer1Enabled", Bool(form.Timer1.Enabled())},
        {"Timer2Enabled", Bool(form.Timer2.Enabled())},
        {"Timer2Interval", Number(form.Timer2.Interval())},
        {"FrameRate", Number(form.Timer1.FrameRate())},
        {"Seed", Number(form.Rng.Seed)},
        {"Balls", BallsJson(form)},
        {"Cross", CrossJson(form)},
        {"Explosions", ExplosionsJson(form)},
        {"BestGames", BestGamesJson(form)},
        {"BestGamesMarked", Number(form.BestGamesMarked)},
        {"NameEntry", Bool(form.NameEntry)},
        {"EnteredName", JsonString(form.EnteredName)},
    };
}

std::string StateJson(const std::vector<StateField>& fields) {
    std::string out = "{";
    // Keys are written without escaping, so they must hold no quotes or backslashes. Fields
    // State=1 and Level=2 give {"State":1,"Level":2}.
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ",\"" : "\"") + fields[i].Key + "\":" + fields[i].Value;
    return out + "}";
}

std::string StateJson(const TForm1& form) { return StateJson(StateFields(form)); }

std::string GridText(const TForm1& form) {
    std::string out;
    // Room for 43 rows of 64 cells and a newline each, 43 * 65 = 2795 characters; the unused row
    // 43 is left out.
    out.reserve((LastRow + 1) * (GridColumns + 1));
    for (int row = 0; row <= LastRow; ++row) {
        for (int col = 0; col < GridColumns; ++col) {
            // The text runs row by row while the grid is stored column by column, so neighbours in
            // a line lie GridRows cells apart in the array. A code outside the known five shows as
            // a question mark.
            switch (GridCell(form, col, row)) {
                case cellEmpty: out += '.'; break;
                case cellWall: out += '#'; break;
                case cellArmPlus: out += '+'; break;
                case cellArmMinus: out += '-'; break;
                case cellReached: out += 'o'; break;
                default: out += '?'; break;
            }
        }
        out += '\n';
    }
    return out;
}
