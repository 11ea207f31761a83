#include "game/dice/DiceControlInfo.h"

#include "engine/core/ProcessReset.h"

DiceControlInfo* DiceControlInfo::instance_ = nullptr;

void DiceControlInfo::Awake() {
    instance_ = this;
    eng::ProcessReset::Register(&instance_, [] { instance_ = nullptr; });
}

void DiceControlInfo::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
