// Hostile asset files: each is refused with the game's own text for its kind (or shown at the
// cost of what is shown of it), names its file on stderr, ends at once and costs the game no
// more than it can afford. Every case runs the script runner in a child process with a 1 GB
// address space (under the sanitizers, which reserve far more address space for themselves,
// the child's peak memory is checked instead) and ends it if it has not ended in 20 s.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/pictures/Jpeg.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif
constexpr rlim_t affordableBytes = rlim_t{1} << 30;
constexpr unsigned hangSeconds = 20;  // far beyond any case's own time: a wait that never ends

struct Child {
    int status = -1;
    std::string out, err;
    long peakKb = 0;
    double seconds = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the script runner in folder with script as its input, with one more environment
// variable when one is given ("NAME=value").
Child RunRunner(const std::string& folder, const std::string& script, const std::string& variable = "") {
    const std::string in = folder + "/../runner.in", out = folder + "/../runner.out", err = folder + "/../runner.err";
    std::ofstream(in) << script;
    std::fflush(stdout);  // or the child's freopen writes what is pending once more
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (!freopen(in.c_str(), "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
            !freopen(err.c_str(), "w", stderr))
            _exit(121);
        if (!variable.empty()) putenv(const_cast<char*>(variable.c_str()));
        if (!underSanitizer) {
            rlimit limit{affordableBytes, affordableBytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        alarm(hangSeconds);  // kept across exec; its signal ends a runner held in open() or read()
        const std::string runner = std::string(ARDISLE_SCRIPT_RUNNER);
        execl(runner.c_str(), runner.c_str(), static_cast<char*>(nullptr));
        _exit(122);
    }
    Child child;
    int status = 0;
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    wait4(pid, &status, 0, &usage);
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    child.peakKb = usage.ru_maxrss;
    child.out = ReadAll(out);
    child.err = ReadAll(err);
    return child;
}

// A folder holding a copy of the asset tree, so that the runner's files sit beside it.
class Sandbox {
public:
    Sandbox() {
        char pattern[] = "/tmp/ardisle-hostile-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        tree_ = root_ + "/data";
        fs::copy(ARDISLE_DATA_DIR, tree_, fs::copy_options::recursive);
    }
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const std::string& Tree() const { return tree_; }
    std::string File(const std::string& relative) const { return tree_ + "/" + relative; }

private:
    std::string root_, tree_;
};

std::string Regression(const std::string& name) {
    return std::string(ARDISLE_SOURCE_DIR) + "/tests/regressions/" + name;
}

void Replace(const Sandbox& box, const std::string& relative, const std::string& fixture) {
    fs::copy_file(Regression(fixture), box.File(relative), fs::copy_options::overwrite_existing);
}

void MakeFifo(const Sandbox& box, const std::string& relative) {
    fs::remove(box.File(relative));
    if (mkfifo(box.File(relative).c_str(), 0644) != 0) throw std::runtime_error("cannot make a FIFO");
}

// A photograph's worth of detail at the given size, as the first theme's first level
// picture. Made in a child of its own: a child's peak memory counts what its parent held
// when it was forked, and the runner's peak is what this test measures.
void PhotographAsLevel1(const Sandbox& box, int width, int height, platform::JpegCoding coding) {
    const pid_t pid = fork();
    if (pid == 0) {
        platform::Picture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
        uint8_t* p = picture.Rgb.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, p += 3)
                p[0] = uint8_t(x / 7 + y), p[1] = uint8_t(x ^ y), p[2] = uint8_t(y / 5);
        platform::SaveJpeg(picture, box.File("graph/background/Nebula/Level1.jpg"), 85, coding);
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot make the photograph");
}

void PrependThemes(const Sandbox& box, const std::string& lines) {
    const std::string path = box.File("graph/background/Theme.lst");
    const std::string old = ReadAll(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << lines << old;
}

constexpr const char* toOptions = "key 40\nkey 13\nframe 5\nstate\n";  // Down to "Option", Enter
constexpr const char* startGame = "key 13\nframe 2\n";                 // Enter on "Start"

}  // namespace

// What the optimised build may take with any one asset replaced by a hostile file, and with
// a large photograph as a level picture: about what the game takes with its own assets.
constexpr long anyAssetPeakMb = 160, photographPeakMb = 100;

TEST(HostileFiles, EachIsRefusedWithItsTextItsFileAndAffordableMemory) {
    struct Case {
        const char* name;
        std::function<void(const Sandbox&)> breakTree;
        const char* script;
        int status;
        const char* error;             // the error box's text, as the runner prints it ("" for none)
        const char* file;              // the file named on stderr
        long peakMb = anyAssetPeakMb;  // the most the optimised build may take
    };
    const Case cases[] = {
        {"a sound that is a folder",
         [](const Sandbox& b) {
             fs::remove(b.File("Sound/Put.wav"));
             fs::create_directory(b.File("Sound/Put.wav"));
         },
         "", 1, "Cannot open file Sound/Put.wav.", "Sound/Put.wav"},
        {"a wave whose data claims more than its file",
         [](const Sandbox& b) { Replace(b, "Sound/Level.wav", "wav_data_beyond_file.wav"); }, "", 1, "Wave is invalid.",
         "Sound/Level.wav"},
        {"a wave with two formats, the first a second a byte",
         [](const Sandbox& b) { Replace(b, "Sound/Level.wav", "wav_two_formats_1hz_first.wav"); }, "", 1,
         "Wave is invalid.", "Sound/Level.wav"},
        {"a music whose data was cut short",
         [](const Sandbox& b) {
             fs::resize_file(b.File("Sound/Sound.wav"), fs::file_size(b.File("Sound/Sound.wav")) / 2);
         },
         "", 1, "Wave is invalid.", "Sound/Sound.wav"},
        {"a top-down bitmap whose rows overflow",
         [](const Sandbox& b) { Replace(b, "graph/interface/Panel.bmp", "bmp_topdown_overflow.bmp"); }, "", 1,
         "Bitmap image is not valid.", "graph/interface/Panel.bmp"},
        {"a run-length bitmap of 16384 x 16384",
         [](const Sandbox& b) { Replace(b, "graph/interface/Ball.bmp", "bmp_huge_rle8.bmp"); }, "", 1,
         "Bitmap image is not valid.", "graph/interface/Ball.bmp"},
        {"a bitmap whose rows go beyond its file",
         [](const Sandbox& b) { Replace(b, "graph/interface/Menu/Exit1.bmp", "bmp_rows_beyond_file.bmp"); }, "", 1,
         "Bitmap image is not valid.", "graph/interface/Menu/Exit1.bmp"},
        {"a title picture of 30000 x 30000",
         [](const Sandbox& b) { Replace(b, "graph/background/Logo.jpg", "jpeg_30000x30000.jpg"); }, "state\n", 0,
         "JPEG error #41.", "graph/background/Logo.jpg"},
        {"a title picture whose scans go beyond its file",
         [](const Sandbox& b) { Replace(b, "graph/background/Logo.jpg", "jpeg_rows_beyond_file.jpg"); }, "state\n", 0,
         "JPEG error #43.", "graph/background/Logo.jpg"},
        {"a theme name that leaves graph/background",
         [](const Sandbox& b) {
             // A complete theme outside graph/background, which the game must not show.
             fs::copy(b.File("graph/background/Nebula"), b.File("graph/outside"), fs::copy_options::recursive);
             Replace(b, "graph/background/Theme.lst", "theme_dotdot.lst");
         },
         startGame, 0, "Cannot open file graph/background/../outside/Level7.jpg.",
         "graph/background/../outside/Level7.jpg"},
        {"a theme name of almost 1 MB on the options screen",
         [](const Sandbox& b) { PrependThemes(b, std::string((1 << 20) - 4096, 'W') + "\r\n"); }, toOptions, 0, "", ""},
        {"a FIFO in place of a sound", [](const Sandbox& b) { MakeFifo(b, "Sound/Select.wav"); }, "", 1,
         "Cannot open file Sound/Select.wav.", "Sound/Select.wav"},
        {"a FIFO in place of the music that streams", [](const Sandbox& b) { MakeFifo(b, "Sound/Sound.wav"); }, "", 1,
         "Cannot open file Sound/Sound.wav.", "Sound/Sound.wav"},
        {"a FIFO in place of an interface image", [](const Sandbox& b) { MakeFifo(b, "graph/interface/Kradd.bmp"); },
         "", 1, "Cannot open file graph/interface/Kradd.bmp.", "graph/interface/Kradd.bmp"},
        {"a FIFO in place of the title picture", [](const Sandbox& b) { MakeFifo(b, "graph/background/Logo.jpg"); },
         "state\n", 0, "Cannot open file graph/background/Logo.jpg.", "graph/background/Logo.jpg"},
        {"a FIFO in place of the theme list", [](const Sandbox& b) { MakeFifo(b, "graph/background/Theme.lst"); }, "",
         1, "Cannot open file graph/background/Theme.lst.", "graph/background/Theme.lst"},
        {"FIFOs in place of every fallback level picture",
         [](const Sandbox& b) {
             fs::remove(b.File("graph/background/Nebula/Level1.jpg"));
             for (int n = 2; n <= 22; ++n) MakeFifo(b, "graph/background/Nebula/Level" + std::to_string(n) + ".jpg");
         },
         startGame, 0, "Cannot open file graph/background/Nebula/Level7.jpg.", "graph/background/Nebula/Level7.jpg"},
        {"the theme list as a link to /dev/zero",
         [](const Sandbox& b) {
             fs::remove(b.File("graph/background/Theme.lst"));
             fs::create_symlink("/dev/zero", b.File("graph/background/Theme.lst"));
         },
         "", 1, "Cannot open file graph/background/Theme.lst.", "graph/background/Theme.lst"},
        {"a theme list of 2 GB without a line end",
         [](const Sandbox& b) { fs::resize_file(b.File("graph/background/Theme.lst"), uintmax_t{2} << 30); }, "", 1,
         "I/O error 27.", "graph/background/Theme.lst"},
        {"a run-length bitmap of 72 bytes claiming 8192 x 8192",
         [](const Sandbox& b) { Replace(b, "graph/interface/Kradd.bmp", "bmp_rle8_8192x8192.bmp"); }, "", 1,
         "Bitmap image is not valid.", "graph/interface/Kradd.bmp"},
        {"an arithmetic-coded level picture of 185 bytes claiming 8192 x 8192",
         [](const Sandbox& b) { Replace(b, "graph/background/Nebula/Level1.jpg", "jpeg_arith_8192x8192.jpg"); },
         startGame, 0, "", ""},
        {"a progressive arithmetic-coded title picture of 181 bytes claiming 16384 x 4096",
         [](const Sandbox& b) { Replace(b, "graph/background/Logo.jpg", "jpeg_arith_progressive_16384x4096.jpg"); },
         "state\n", 0, "JPEG error #49.", "graph/background/Logo.jpg"},
        {"a photograph of 6000 x 4000 as a level picture",
         [](const Sandbox& b) { PhotographAsLevel1(b, 6000, 4000, platform::JpegCoding::Baseline); }, startGame, 0, "",
         "", photographPeakMb},
        {"a progressive photograph of 6000 x 4000 as a level picture",
         [](const Sandbox& b) { PhotographAsLevel1(b, 6000, 4000, platform::JpegCoding::Progressive); }, startGame, 0,
         "", "", photographPeakMb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        c.breakTree(box);
        const Child child = RunRunner(box.Tree(), c.script);
        EXPECT_EQ(child.status, c.status) << child.err;
        const std::string errorLine = std::string("error: ") + c.error + "\n";
        if (*c.error) {
            EXPECT_NE(child.out.find(errorLine), std::string::npos) << child.out;
            EXPECT_EQ(child.err, std::string("ardisle: ") + c.file + ": " + c.error + "\n");
        } else {
            EXPECT_EQ(child.out.find("error:"), std::string::npos) << child.out;
            EXPECT_EQ(child.err, "");
        }
        EXPECT_EQ(child.err.find("Sanitizer"), std::string::npos);
        EXPECT_LT(child.peakKb, long(affordableBytes / 1024)) << "peak memory in kB";
        if (!underSanitizer) {
            EXPECT_LT(child.peakKb, c.peakMb * 1024) << "peak memory in kB";
        }
        std::printf("%-84s %6.2f s %7ld kB\n", c.name, child.seconds, child.peakKb);
    }
}

TEST(HostileFiles, WithoutAnyFontTheGameSaysSoOnceAndPlaysOn) {
    Sandbox box;
    const std::string config = box.Tree() + "/../no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    // The menu, the options screen and a game: every text of theirs asks for a font.
    const Child child = RunRunner(box.Tree(), std::string("frame 3\n") + toOptions + "key 27\nkey 13\nframe 3\nstate\n",
                                  "FONTCONFIG_FILE=" + config);
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.out.find("error:"), std::string::npos) << child.out;
    EXPECT_NE(child.out.find("\"State\":2"), std::string::npos) << "playing: " << child.out;
    // The first text asked for is the title menu's line of keys, in the panels' letters.
    EXPECT_EQ(child.err, "ardisle: no font for \"Courier New\" (install fonts-liberation2)\n");
}
