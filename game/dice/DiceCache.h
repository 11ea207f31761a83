#pragma once
// A pool of dice for one thrower. It keeps every die it ever made, in creation order, hands out the
// first one not in use and copies its template only when all are busy; nothing is destroyed.
// Subclasses choose the template in LoadDicePrefab, which runs once: on the pool's first frame, or
// earlier if a die is asked for before that.
//
// A die that is destroyed (by whatever destroys it) leaves its pool: it is not handed out or
// recycled from its Destroy call on, and leaves Caches when it is freed. A template destroyed under
// the pool counts as no template.
//
// Templates are template objects: an inactive object built from a registered template, whose name
// is that template's. A copy is made by the registered template and carries the template object's
// current DiceType and DiceId. A pool without a usable template reports it in the dev log, naming
// the pool's object and the template, and GetFreeDice returns nullptr.

#include <vector>

#include "engine/core/Component.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
}
class GameDice;

class DiceCache : public eng::Component {
public:
    ~DiceCache() override;

    // A die not in use (not yet marked as used: GameDice::Init does that), or nullptr when the
    // pool has no usable template.
    GameDice* GetFreeDice();
    // Recycles and hides every die in use.
    void RecycleAllDice();
    // Chooses DicePrefab; the base pool keeps the one it was given.
    virtual void LoadDicePrefab() {}

    void Start() override;
    bool WantsFrameCalls() const override { return false; }

    ObjectRef DicePrefab;
    std::vector<GameDice*> Caches;  // every live die this pool made, in creation order

private:
    friend class GameDice;  // a die leaves its pool as it goes

    void EnsurePrefab();
    GameDice* MakeCopy();
    void Forget(GameDice& dice);

    bool prefabLoaded_ = false;
};
