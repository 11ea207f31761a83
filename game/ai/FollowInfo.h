#pragma once
// One unit's card for its pursuers: the unit itself and its own handler, which a unit it chases
// calls (with its own card) when it leaves play. Two fighters that pair hold each other's handler.

#include <functional>

namespace eng {
class GameObject;
}

class FollowInfo {
public:
    eng::GameObject* Target = nullptr;
    std::function<void(const FollowInfo&)> OnTargetDisappearCallBack;
};
