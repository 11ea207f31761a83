/*
 * Keeps the game layer's resets in one keyed list and passes each key's first reset on to the
 * engine's process-wide list too.
 */
#include "game/core/GameReset.h"

#include <utility>

#include "engine/core/ProcessReset.h"
#include "engine/core/ResetList.h"

namespace {

eng::ResetList& Entries() {
    static eng::ResetList entries;
    return entries;
}

}  // namespace

void GameReset::Register(const void* key, std::function<void()> reset) {
    if (Entries().Register(key, reset)) eng::ProcessReset::Register(key, std::move(reset));
}

void GameReset::ResetAll() {
    Entries().RunAll();
}
