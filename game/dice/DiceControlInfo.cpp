/*
 * Keeps a static pointer to the component that woke last.
 */
#include "game/dice/DiceControlInfo.h"

#include "game/core/GameReset.h"

DiceControlInfo* DiceControlInfo::instance_ = nullptr;

void DiceControlInfo::Awake() {
    instance_ = this;
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
}

void DiceControlInfo::OnDestroy() {
    // A later component may have replaced this one, and its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}
