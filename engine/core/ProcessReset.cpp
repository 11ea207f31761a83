#include "engine/core/ProcessReset.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct Entry {
    const void* key;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ProcessReset::Register(const void* key, std::function<void()> reset) {
    for (const Entry& e : Entries())
        if (e.key == key) return;
    Entries().push_back(Entry{key, std::move(reset)});
}

void ProcessReset::ResetAll() {
    // Copy first: a reset may register another instance's reset.
    std::vector<Entry> entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

}  // namespace eng
