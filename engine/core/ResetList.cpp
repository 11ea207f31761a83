#include "engine/core/ResetList.h"

namespace eng {

bool ResetList::Register(const void* key, const std::function<void()>& reset) {
    for (const Entry& e : entries_)
        if (e.key == key) return false;
    entries_.push_back(Entry{key, reset});
    return true;
}

void ResetList::RunAll() const {
    // Copy first: a reset may register another one, which would move the entries.
    const std::vector<Entry> entries = entries_;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

}  // namespace eng
