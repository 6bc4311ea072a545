// Hostile asset files: each is refused with the game's own text for its kind, names its file
// on stderr, and costs the game no more than it can afford. Every case runs the script
// runner in a child process with a 1 GB address space (under the sanitizers, which reserve
// far more address space for themselves, the child's peak memory is checked instead).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif
constexpr rlim_t affordableBytes = rlim_t{1} << 30;

struct Child {
    int status = -1;
    std::string out, err;
    long peakKb = 0;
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
        const std::string runner = std::string(ARDISLE_SCRIPT_RUNNER);
        execl(runner.c_str(), runner.c_str(), static_cast<char*>(nullptr));
        _exit(122);
    }
    Child child;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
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

void PrependThemes(const Sandbox& box, const std::string& lines) {
    const std::string path = box.File("graph/background/Theme.lst");
    const std::string old = ReadAll(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << lines << old;
}

constexpr const char* toOptions = "key 40\nkey 13\nframe 5\nstate\n";  // Down to "Option", Enter
constexpr const char* startGame = "key 13\nframe 2\n";                 // Enter on "Start"

}  // namespace

TEST(HostileFiles, EachIsRefusedWithItsTextItsFileAndAffordableMemory) {
    struct Case {
        const char* name;
        std::function<void(const Sandbox&)> breakTree;
        const char* script;
        int status;
        const char* error;  // the error box's text, as the runner prints it ("" for none)
        const char* file;   // the file named on stderr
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
        {"a theme name of 20 MB on the options screen",
         [](const Sandbox& b) { PrependThemes(b, std::string(20 << 20, 'W') + "\r\n"); }, toOptions, 0, "", ""},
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
    EXPECT_EQ(child.err, "ardisle: no font for \"Times New Roman\" (install fonts-liberation2)\n");
}
