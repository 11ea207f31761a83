#include "game/stickman/TinyStickmanSubstitute.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

void TinyStickmanSubstitute::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->Layer() != kDiceLayer) return;
    if (TopParent) TopParent->SetActive(false);
    // The vibration pulse waits for the device services; until they are in the game there is none.
}
