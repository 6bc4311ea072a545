// The one main of every test program: each test finds the working directory as the program
// started in. No test reaches the machine's window or sound card: each form and device a
// test makes is given the dummy devices (or SDL's dummy drivers), whatever the environment.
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
    ::testing::InitGoogleTest(&argc, argv);
    // The script runner keeps settings under XDG_CONFIG_HOME only: no test meets the
    // player's own, and a test that wants a file sets a folder of its own.
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreWorkingDirectory);
    return RUN_ALL_TESTS();
}
