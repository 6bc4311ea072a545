// The one main of every test program: tests run without a window or a sound card, whatever
// the machine has, and each test finds the working directory as the program started in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A test that changes the working directory (the form fixture enters an asset tree) leaves
// the next test where the program started.
class RestoreWorkingDirectory : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { start_ = std::filesystem::current_path(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::current_path(start_, ignored);
    }

private:
    std::filesystem::path start_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreWorkingDirectory);
    return RUN_ALL_TESTS();
}
