// The form's state as JSON and its grid as text.
#include <algorithm>
#include <sstream>

#include "app/StateReport.h"
#include "assets/AssetTables.h"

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

std::string StateJson(const TForm1& form) {
    std::ostringstream out;
    out << "{\"State\":" << int(form.State) << ",\"Level\":" << int(form.Level) << ",\"Lives\":" << int(form.Lives)
        << ",\"Score\":" << form.Score << ",\"Counter\":" << form.Counter << ",\"FilledCells\":" << form.FilledCells
        << ",\"TargetCells\":" << form.TargetCells << ",\"TargetText\":" << JsonString(form.TargetText)
        << ",\"MenuIndex\":" << int(form.MenuIndex) << ",\"PanelX\":" << form.PanelX << ",\"PanelY\":" << form.PanelY
        << ",\"ConsoleOn\":" << Bool(form.ConsoleOn) << ",\"ConsoleText\":" << JsonString(form.ConsoleText)
        << ",\"EffectsVolume\":" << form.EffectsVolume
        << ",\"MusicVolume\":" << (form.DXWaveList1.Count() > sndMusic ? form.DXWaveList1[sndMusic].Volume() : 0)
        << ",\"Windowed\":" << Bool(form.Windowed)
        << ",\"ThemeIndex\":" << (form.Themes ? form.Themes->CurrentIndex : 0)
        << ",\"ThemeCount\":" << (form.Themes ? form.Themes->Count() : 0)
        << ",\"Timer1Enabled\":" << Bool(form.Timer1.Enabled()) << ",\"Timer2Enabled\":" << Bool(form.Timer2.Enabled())
        << ",\"Timer2Interval\":" << form.Timer2.Interval() << ",\"FrameRate\":" << form.Timer1.FrameRate()
        << ",\"Seed\":" << form.Rng.Seed << ",\"Balls\":[";
    const size_t balls = std::min<size_t>(form.BallCount(), form.Balls.size());
    for (size_t i = 0; i < balls; ++i) {
        const TBall& b = form.Balls[i];
        out << (i ? "," : "") << "{\"X\":" << b.X << ",\"Y\":" << b.Y << ",\"DX\":" << b.DX << ",\"DY\":" << b.DY
            << ",\"Col\":" << int(b.Col) << ",\"Row\":" << int(b.Row) << "}";
    }
    out << "],\"Cross\":";
    if (form.Cross) {
        const TCross& c = *form.Cross;
        out << "{\"OriginCol\":" << c.OriginCol << ",\"OriginRow\":" << c.OriginRow << ",\"PlusLength\":" << c.PlusLength
            << ",\"MinusLength\":" << c.MinusLength << ",\"Direction\":" << int(c.Direction) << "}";
    } else {
        out << "null";
    }
    out << ",\"Explosions\":";
    if (form.Explosions) {
        const TKradd& k = *form.Explosions;
        out << "{\"Count\":" << int(k.Count) << ",\"Slots\":[";
        for (size_t i = 0; i < k.Count && i < k.Slots.size(); ++i) {
            const TKraddItem& s = k.Slots[i];
            out << (i ? "," : "") << "{\"Col\":" << s.Col << ",\"Row\":" << s.Row << ",\"Frame\":" << s.Frame << "}";
        }
        out << "]}";
    } else {
        out << "null";
    }
    out << "}";
    return out.str();
}

std::string GridText(const TForm1& form) {
    std::string out;
    out.reserve((LastRow + 1) * (GridColumns + 1));
    for (int row = 0; row <= LastRow; ++row) {
        for (int col = 0; col < GridColumns; ++col) {
            switch (form.GridCell(col, row)) {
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
