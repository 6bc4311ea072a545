// The name a best game is prefilled with: the account's full name, else its login.
#include <gtest/gtest.h>

#include "platform/system/Account.h"

TEST(Account, TheFullNameBeforeTheFirstCommaElseTheLogin) {
    struct Case {
        const char* Comment;
        const char* Login;
        const char* Name;
    };
    const Case cases[] = {
        {"Ada Lovelace,,,", "ada", "Ada Lovelace"},
        {"Grace Hopper,Room 1,555-1234,,grace@example.org", "grace", "Grace Hopper"},
        {"  Spaced  ,", "s", "Spaced"},
        {"", "login", "login"},
        {",,,", "noname", "noname"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::AccountName(c.Comment, c.Login), c.Name) << c.Comment;
}
