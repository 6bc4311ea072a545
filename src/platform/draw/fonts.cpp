// Fonts by name ("Times New Roman" is Liberation Serif here), from fonts-liberation2's
// folder or through fontconfig, opened with SDL_ttf at 96 dpi so that points mean what they
// mean on the game's home platform.
#include "Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <tuple>
#include <utility>

#include "platform/system/SdlDrivers.h"
#include "platform/system/Utf8.h"

namespace platform {

namespace {

// Bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are U+0410..U+044F in order.
const char16_t upperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// fontconfig's set-up (its configuration parsed, its caches mapped: about ten megabytes of
// address space here) does not survive running out of memory midway: it crashes in a later
// lookup. So the start goes on only where this much is there, and otherwise ends with "Out
// of memory", before the display connects. It asks for it even where the packaged faces
// spare fontconfig: a start in less memory fails later and less clearly (a picture said to
// be invalid, an error box over the title).
constexpr size_t fontconfigSetUpBytes = size_t{24} << 20;

bool RoomForFontconfig() {
    void* at = mmap(nullptr, fontconfigSetUpBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return false;
    munmap(at, fontconfigSetUpBytes);
    return true;
}

// fontconfig, once a lookup has started it, is finished when the program ends, where no
// other library can still hold its objects (it asserts when it is finished under them).
struct FontconfigEnd {
    ~FontconfigEnd() {
        if (!FontconfigSharedToTheEnd()) FcFini();
    }
};

// The file and face weight fontconfig gives for a family name, or empty.
std::string QueryFontconfig(const std::string& name, bool bold, int& weight) {
    static const FontconfigEnd end;
    if (!FcInit()) return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return "";
    if (!FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) ||
        !FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN) ||
        !FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
        FcPatternDestroy(pattern);
        return "";
    }
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch) weight = FC_WEIGHT_REGULAR;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The faces fontconfig's rules give the families the game names, as fonts-liberation2 (the
// package's dependency) installs them. Taken straight from their folder: fontconfig's match
// maps and walks the cache of every font the machine has, for three families. With Debian's
// fonts-noto (2,600 fonts, as a desktop brings) the game's peak was 27.9 MB, now 22.7 MB.
struct PackagedFace {
    const char* Family;
    bool Bold;
    const char* File;
};
constexpr PackagedFace packagedFaces[] = {
    {"Times New Roman", false, "LiberationSerif-Regular.ttf"},  {"Times New Roman", true, "LiberationSerif-Bold.ttf"},
    {"Liberation Serif", false, "LiberationSerif-Regular.ttf"}, {"Liberation Serif", true, "LiberationSerif-Bold.ttf"},
    {"Courier New", false, "LiberationMono-Regular.ttf"},       {"Courier New", true, "LiberationMono-Bold.ttf"},
};

std::map<std::pair<std::string, bool>, FontFile>& KnownFiles() {
    static std::map<std::pair<std::string, bool>, FontFile> files;
    return files;
}

// Each family and weight is looked up once for the run.
const FontFile& MatchFile(const std::string& name, bool bold) {
    auto& files = KnownFiles();
    const auto key = std::make_pair(name, bold);
    auto found = files.find(key);
    if (found != files.end()) return found->second;
    // A player who names a fontconfig configuration of their own chooses the fonts there.
    const char* ownConfiguration = std::getenv("FONTCONFIG_FILE");
    const bool ownChoice = ownConfiguration && *ownConfiguration;
    return files.emplace(key, FindFontFile(name, bold, ownChoice ? "" : PackagedFontFolder)).first->second;
}

const char* const fallbackFamily = "Liberation Serif";

TTF_Font* OpenFamily(const std::string& name, int size, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const FontFile& file = MatchFile(name, bold);
    const int weight = file.Weight;
    TTF_Font* font = file.Path.empty() ? nullptr : TTF_OpenFontDPI(file.Path.c_str(), size, 96, 96);
    // A family without a bold face gets SDL_ttf's emboldening.
    if (font && bold && weight < FC_WEIGHT_BOLD) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

TTF_Font* OpenFont(const std::string& name, int size, bool bold) {
    TTF_Font* font = OpenFamily(name, size, bold);
    if (!font && name != fallbackFamily) font = OpenFamily(fallbackFamily, size, bold);
    // The game plays on without text; the player is told once what is missing.
    static bool told = false;
    if (!font && !told) {
        told = true;
        std::fprintf(stderr, "ardisle: no font for \"%s\" (install fonts-liberation2)\n", name.c_str());
        std::fflush(stderr);
    }
    return font;
}

// Fonts stay open for the run: the game uses a handful of names and sizes. They are closed
// when the program ends, with SDL_ttf.
class FontCache {
public:
    ~FontCache() {
        for (auto& entry : fonts_)
            if (entry.second) TTF_CloseFont(entry.second);
        if (TTF_WasInit()) TTF_Quit();
    }
    TTF_Font* Find(const CanvasFont& font) {
        auto key = std::make_tuple(font.Name, font.Size, font.Bold);
        auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        TTF_Font* opened = font.Size > 0 ? OpenFont(font.Name, font.Size, font.Bold) : nullptr;
        fonts_.emplace(key, opened);
        return opened;
    }

private:
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontFor(const CanvasFont& font) { return Fonts().Find(font); }

}  // namespace

FontFile FindFontFile(const std::string& family, bool bold, const std::string& packagedFolder) {
    for (const PackagedFace& face : packagedFaces)
        if (!packagedFolder.empty() && face.Bold == bold && family == face.Family) {
            std::string path = packagedFolder + "/" + face.File;
            if (access(path.c_str(), R_OK) == 0) return {std::move(path), bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR};
        }
    FontFile file;
    file.Path = QueryFontconfig(family, bold, file.Weight);
    return file;
}

std::u16string FromWindows1251(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80)
            wide += static_cast<char16_t>(c);
        else if (c >= 0xC0)
            wide += static_cast<char16_t>(0x0410 + (c - 0xC0));
        else
            wide += upperHalf[c - 0x80];
    }
    return wide;
}

std::u16string FromUtf8(const std::string& text) {
    constexpr char16_t replacement = 0xFFFD;
    std::u16string wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(text, i, code);
        if (length == 0) {
            if (wide.empty() || wide.back() != replacement) wide += replacement;
            ++i;
            continue;
        }
        wide += code > 0xFFFF ? replacement : static_cast<char16_t>(code);
        i += length;
    }
    return wide;
}

// On this thread, at once: the packaged faces are found in microseconds, and a thread of
// their own changed the first frame by less than the runs' noise (36 to 42 ms, 5 % either way).
void ResolveFonts(const std::vector<std::string>& families) {
    if (!RoomForFontconfig()) throw std::bad_alloc();
    for (const std::string& family : families)
        for (bool bold : {false, true}) MatchFile(family, bold);
}

namespace {

// A rendered text with what it was rendered from.
struct RenderedText {
    std::string FontName;
    int Size = 0;
    bool Bold = false;
    std::u16string Text;
    std::shared_ptr<const TextMask> Mask;
    uint64_t LastUse = 0;
};

bool Render(TTF_Font* ttf, const std::u16string& text, TextMask& mask) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUNICODE_Blended(ttf, reinterpret_cast<const Uint16*>(text.c_str()), white);
    if (!rendered) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    mask.Width = argb->w;
    mask.Height = argb->h;
    mask.Coverage.assign(static_cast<size_t>(argb->w) * argb->h, 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) mask.Coverage[static_cast<size_t>(y) * argb->w + x] = row[x] >> 24;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

std::shared_ptr<const TextMask> RenderText(const CanvasFont& font, const std::u16string& text) {
    // Screens draw the same few texts every frame (the status bar's numbers, menu lines),
    // so rendered texts are kept, the least recently used making room for a new one.
    constexpr size_t cacheSize = 64;
    static std::vector<RenderedText> cache;
    static uint64_t uses = 0;
    ++uses;
    for (RenderedText& entry : cache)
        if (entry.Size == font.Size && entry.Bold == font.Bold && entry.Text == text && entry.FontName == font.Name) {
            entry.LastUse = uses;
            return entry.Mask;
        }
    TTF_Font* ttf = FontFor(font);
    if (!ttf || text.empty()) return nullptr;
    auto mask = std::make_shared<TextMask>();
    if (!Render(ttf, text, *mask)) return nullptr;
    RenderedText rendered{font.Name, font.Size, font.Bold, text, std::move(mask), uses};
    if (cache.size() < cacheSize) {
        cache.push_back(std::move(rendered));
        return cache.back().Mask;
    }
    auto oldest = std::min_element(cache.begin(), cache.end(),
                                   [](const RenderedText& a, const RenderedText& b) { return a.LastUse < b.LastUse; });
    *oldest = std::move(rendered);
    return oldest->Mask;
}

int MeasureText(const CanvasFont& font, const std::u16string& text) {
    TTF_Font* ttf = FontFor(font);
    if (!ttf || text.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUNICODE(ttf, reinterpret_cast<const Uint16*>(text.c_str()), &width, &height) != 0) return 0;
    return width;
}

size_t CharactersWithin(const CanvasFont& font, const std::u16string& text, int width) {
    TTF_Font* ttf = FontFor(font);
    int extent = 0, count = 0;
    if (!ttf || text.empty() ||
        TTF_MeasureUNICODE(ttf, reinterpret_cast<const Uint16*>(text.c_str()), width, &extent, &count) != 0)
        return text.size();
    // The characters that fit whole, and the one cut by the edge.
    return std::min(text.size(), static_cast<size_t>(count) + 1);
}

}  // namespace platform
