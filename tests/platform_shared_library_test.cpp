// Libraries opened at run time: a present library's table resolves and calls through; a
// missing library or a missing name gives no table and says which, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/SharedLibrary.h"
#include "platform/system/XLibraries.h"

namespace {

using platform::LoadedTable;

#define MATH_FUNCTIONS(FUNCTION) FUNCTION(sqrt, double (*)(double)) FUNCTION(hypot, double (*)(double, double))
ARDISLE_FUNCTION_TABLE(MathFunctions, MATH_FUNCTIONS);

#define MATH_AND_MORE(FUNCTION) FUNCTION(sqrt, double (*)(double)) FUNCTION(ardisle_no_such_function, void (*)())
ARDISLE_FUNCTION_TABLE(MathAndMore, MATH_AND_MORE);

TEST(SharedLibrary, APresentLibraryResolvesItsTable) {
    const LoadedTable<MathFunctions> math("libm.so.6");
    ASSERT_NE(math.Get(), nullptr) << math.Failure();
    EXPECT_EQ(math.Get()->sqrt(16.0), 4.0);
    EXPECT_EQ(math.Get()->hypot(3.0, 4.0), 5.0);
    EXPECT_EQ(math.Failure(), "");
}

TEST(SharedLibrary, AMissingNameOrLibraryGivesNoTableAndSaysWhich) {
    const LoadedTable<MathAndMore> lacking("libm.so.6");
    EXPECT_EQ(lacking.Get(), nullptr);
    EXPECT_EQ(lacking.Failure(), "libm.so.6 has no ardisle_no_such_function");

    const LoadedTable<MathFunctions> absent("libardisle-absent.so.0");
    EXPECT_EQ(absent.Get(), nullptr);
    EXPECT_NE(absent.Failure().find("libardisle-absent.so.0"), std::string::npos) << absent.Failure();
}

TEST(SharedLibrary, TheXLibrariesHaveEveryFunctionTheGameLists) {
    EXPECT_NE(platform::X11(), nullptr);
    EXPECT_NE(platform::Xext(), nullptr);
    EXPECT_EQ(platform::X11(), platform::X11()) << "one table for the run";
}

}  // namespace
