// The watch of a Wayland window's frame callbacks: a quarter of a second of commits without
// one shown means the compositor shows the window no more.
#include <gtest/gtest.h>

#include "platform/present/FrameWatch.h"

TEST(FrameWatch, UnseenAfterAQuarterOfASecondOfCommitsNoneOfThemShown) {
    platform::FrameWatch watch;
    EXPECT_FALSE(watch.Unseen(10000)) << "nothing committed: nothing to wait for";
    watch.Committed(1000);
    EXPECT_FALSE(watch.Unseen(1249));
    watch.Committed(1100);  // a later commit waits from the first unanswered one
    EXPECT_TRUE(watch.Unseen(1250));
    watch.Shown();
    EXPECT_FALSE(watch.Unseen(5000)) << "shown again";
    watch.Committed(5000);
    watch.Shown();
    watch.Committed(5200);
    EXPECT_FALSE(watch.Unseen(5300)) << "each shown commit starts the wait anew";
    EXPECT_TRUE(watch.Unseen(5450));
}
