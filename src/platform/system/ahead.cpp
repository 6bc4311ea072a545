// Work ahead on a thread of its own, joined once.
#include "Ahead.h"

#include <sys/resource.h>

#include <system_error>
#include <utility>

#include "SdlDrivers.h"
#include "Signals.h"

namespace platform {

bool Ahead::Start(std::function<void()> work) {
    if (started_) return false;
    started_ = true;
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur != RLIM_INFINITY) return false;
    PrepareSdlEnvironment();  // settled before a thread of ours reads it
    try {
        const QuitSignalsBlocked forTheThread;
        worker_ = std::thread([this, work = std::move(work)] {
            try {
                work();
            } catch (...) {
                failure_ = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Ahead::Join() {
    if (worker_.joinable()) worker_.join();
}

void Ahead::Wait() {
    Join();
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

}  // namespace platform
