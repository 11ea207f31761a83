#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace eng {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

size_t MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return 0;
        // Swap under the lock and run outside it, so the work may post again without a deadlock.
        running_.swap(posted_);
    }
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) running_[i]();
    running_.clear();
    return n;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

}  // namespace eng
