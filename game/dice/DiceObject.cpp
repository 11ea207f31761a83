/*
 * Carries out the moves a pool makes with a die: attaching it to a parent, showing it and taking
 * it back. Showing leaves the in-use mark alone; recycling clears it and puts the die at its
 * parent's origin.
 */
#include "game/dice/DiceObject.h"

#include "engine/core/GameObject.h"

std::string DiceTypeName(DiceType type) {
    switch (type) {
        case DiceType::None:
            return "None";
        case DiceType::DiceBaseAnimal:
            return "DiceBaseAnimal";
        case DiceType::DiceBasePlant:
            return "DiceBasePlant";
    }
    // A value with no named kind comes out as its number, so 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

void DiceObject::SetParent(eng::GameObject* parent, eng::Vec3 localPosition) {
    eng::Transform& t = GetTransform();
    t.SetParent(parent ? &parent->GetTransform() : nullptr, false);
    t.SetLocalPosition(localPosition);
}

void DiceObject::Show(const std::function<void(eng::Transform&)>& showAct) {
    GetGameObject().SetActive(true);
    if (showAct) showAct(GetTransform());
}

void DiceObject::Recycle(bool hideObj) {
    isUsing_ = false;
    GetTransform().SetLocalPosition({0, 0, 0});
    GetGameObject().SetActive(!hideObj);
}
