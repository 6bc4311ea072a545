// Work ahead: it runs once on a thread that leaves the quit signals to the main thread, Wait
// joins it, and what it threw reaches the waiter once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/system/Ahead.h"

namespace {

using platform::Ahead;

TEST(Ahead, TheWorkRunsOnceAndWaitJoinsIt) {
    std::atomic<int> runs{0};
    bool done = false;
    bool termBlocked = false;
    Ahead ahead;
    ASSERT_TRUE(ahead.Start([&] {
        sigset_t blocked;
        pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
        termBlocked = sigismember(&blocked, SIGTERM) == 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
        ++runs;
    }));
    EXPECT_FALSE(ahead.Start([&] { ++runs; })) << "once only";
    ahead.Wait();
    EXPECT_TRUE(done);
    EXPECT_TRUE(termBlocked);
    ahead.Wait();
    EXPECT_EQ(runs, 1);
}

TEST(Ahead, WhatTheWorkThrewReachesTheWaiterOnce) {
    Ahead ahead;
    ASSERT_TRUE(ahead.Start([] { throw std::runtime_error("no library"); }));
    ahead.Join();  // as before a fork: the error stays for the use
    EXPECT_THROW(ahead.Wait(), std::runtime_error);
    EXPECT_NO_THROW(ahead.Wait());
}

TEST(Ahead, UnderAnAddressSpaceLimitNothingStarts) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = before.rlim_max == RLIM_INFINITY ? RLIM_INFINITY - 1 : before.rlim_max - 1;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    bool ran = false;
    Ahead ahead;
    const bool started = ahead.Start([&] { ran = true; });
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    ahead.Wait();
    EXPECT_FALSE(started);
    EXPECT_FALSE(ran) << "the first use does the work itself";
}

}  // namespace
