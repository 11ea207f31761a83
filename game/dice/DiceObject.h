#pragma once
// The pooled-die base: whether the die is handed out, its kind and its catalogue id, and the moves a
// pool makes with it (parent, show, recycle). GameDice builds the physical die on top of it.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/dice/DiceType.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class DiceObject : public eng::Component {
public:
    bool IsUsing() const { return isUsing_; }

    void Init(::DiceType diceType) { DiceType = diceType; }
    // Re-parents the die's object (keeping nothing of its old place) and sets its local position.
    void SetParent(eng::GameObject* parent, eng::Vec3 localPosition);
    // Activates the die's object, then calls `showAct` (if given) with its transform.
    void Show(const std::function<void(eng::Transform&)>& showAct);
    // Back to the pool: not in use, at local (0, 0, 0), hidden when `hideObj` is true, shown otherwise.
    virtual void Recycle(bool hideObj);

    ::DiceType DiceType = ::DiceType::None;
    std::string DiceId;

protected:
    void SetUsing(bool isUsing) { isUsing_ = isUsing; }

private:
    bool isUsing_ = false;
};
