#pragma once
// A list of resets, each keyed by the address of the state it returns to its start: the process
// reset (ProcessReset) keeps one, and a layer above the engine may keep its own for state that
// lives shorter than the process.

#include <functional>
#include <vector>

namespace eng {

class ResetList {
public:
    // Adds `reset` under `key` unless the key is in already; true when it was added.
    bool Register(const void* key, const std::function<void()>& reset);
    // Runs every reset, newest first. A reset may register more; they run next time.
    void RunAll() const;

private:
    struct Entry {
        const void* key;
        std::function<void()> reset;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
