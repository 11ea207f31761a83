/*
 * Passes both static calls on to one ResetList shared by the whole process.
 */
#include "engine/core/ProcessReset.h"

#include "engine/core/ResetList.h"

namespace eng {
namespace {

ResetList& Entries() {
    // Made on first call, so static initialisers in any source file can register.
    static ResetList entries;
    return entries;
}

}  // namespace

void ProcessReset::Register(const void* key, std::function<void()> reset) {
    Entries().Register(key, reset);
}

void ProcessReset::ResetAll() {
    Entries().RunAll();
}

}  // namespace eng
