/*
 * Filters hits by layer; a matching hit pulses the vibration even when TopParent is unset, since
 * the two steps are tested separately.
 */
#include "game/stickman/TinyStickmanSubstitute.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/services/VibrateMgr.h"

void TinyStickmanSubstitute::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->Layer() != kDiceLayer) return;
    if (TopParent) TopParent->SetActive(false);
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
}
