// The sound device's jobs on their short-lived threads, and the slot each hands its result in.
#include <system_error>
#include <utility>

#include "DeviceJobs.h"
#include "platform/system/Signals.h"

namespace platform {

DeviceJobs::~DeviceJobs() {
    if (!thread_.joinable()) return;
    if (slot_ && !WaitUntil(std::chrono::steady_clock::now()))
        thread_.detach();  // left behind: it holds its slot and what it keeps
    else
        thread_.join();
}

void DeviceJobs::Run(std::function<DeviceJobResult()> job, std::shared_ptr<void> keep) {
    if (thread_.joinable()) thread_.join();  // ended: its result was taken
    slot_ = std::make_shared<Slot>();
    leftBehind_ = false;
    auto work = [slot = slot_, job = std::move(job), keep = std::move(keep)](bool ownThread) mutable {
        const DeviceJobResult result = job();
        // SDL keeps a thread's error text (and what else it keeps per thread) until the
        // thread says it is done; on a thread SDL did not start, that is this call.
        if (ownThread) SDL_TLSCleanup();
        keep.reset();
        const std::lock_guard<std::mutex> hold(slot->Lock);
        slot->Result = result;
        slot->Done = true;
        slot->Ended.notify_all();
    };
    if (onThread_) {
        try {
            // The main thread takes the quit signals; SDL's audio threads started from this
            // one keep them blocked too.
            const QuitSignalsBlocked forTheThread;
            thread_ = std::thread(std::move(work), true);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the job runs here.
        }
    }
    work(false);
}

std::optional<DeviceJobResult> DeviceJobs::TakeResult() {
    if (!slot_) return std::nullopt;
    DeviceJobResult result;
    {
        const std::lock_guard<std::mutex> hold(slot_->Lock);
        if (!slot_->Done) return std::nullopt;
        result = slot_->Result;
    }
    if (thread_.joinable()) thread_.join();  // it has handed its result in: it ends now
    slot_.reset();
    leftBehind_ = false;
    return result;
}

bool DeviceJobs::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    if (!slot_) return true;
    std::unique_lock<std::mutex> hold(slot_->Lock);
    return slot_->Ended.wait_until(hold, deadline, [this] { return slot_->Done; });
}

void DeviceJobs::LeaveBehind() {
    if (!slot_) return;
    leftBehind_ = true;
    if (thread_.joinable()) thread_.detach();
}

}  // namespace platform
