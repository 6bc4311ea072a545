// Start-up work begun now on a thread of its own and waited for at its first use, so that
// its time passes beside the start-up's other work instead of on the first frame's path.
#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace platform {

class Ahead {
public:
    Ahead() = default;
    ~Ahead() { Join(); }
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // Starts the work on a thread that keeps the quit signals blocked (the main thread takes
    // them); once only, later calls do nothing. False when nothing started: under an
    // address-space limit (the thread's stack would take room the game needs) or where no
    // thread can be had; the first use then does the work itself.
    bool Start(std::function<void()> work);
    // Waits for the work to end: afterwards no thread of it runs (an error box forks, and the
    // child would wait for ever on a lock such a thread held). What it threw stays for Wait.
    void Join();
    // Joins, then throws, once, what the work threw.
    void Wait();

private:
    std::thread worker_;
    std::exception_ptr failure_;
    bool started_ = false;
};

}  // namespace platform
