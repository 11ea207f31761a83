#include "game/dice/Stickman_Dice.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/dice/GameDice.h"

bool Stickman_Dice::IsRollingDie(const eng::GameObject* object) {
    if (!object || object->Layer() != GameDice::kDiceLayer) return false;
    const GameDice* dice = object->GetComponent<GameDice>();
    // The die does its per-frame work only between its throw and its rest.
    return dice && dice->IsUsing() && dice->Enabled();
}

void Stickman_Dice::OnCollisionEnter(const eng::Collision& collision) {
    if (IsRollingDie(collision.gameObject) && HitedByDice) HitedByDice();
}
