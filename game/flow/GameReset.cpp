/*
 * Keeps one reset function per key in registration order and runs them newest first. Entries stay
 * listed after ResetAll, so a key registers only once and its first function stays.
 */
#include "game/flow/GameReset.h"

#include <utility>
#include <vector>

#include "engine/core/ProcessReset.h"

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

void GameReset::Register(const void* key, std::function<void()> reset) {
    for (const Entry& e : Entries())
        if (e.key == key) return;
    // Copied here and moved on the next line; the other order would pass on an emptied function.
    eng::ProcessReset::Register(key, reset);
    Entries().push_back(Entry{key, std::move(reset)});
}

void GameReset::ResetAll() {
    // Copy first: a reset may register another piece's reset.
    std::vector<Entry> entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}
