#pragma once
// Starting, stopping and pausing the animation on an object. All three quietly do nothing for a
// missing object, an object marked destroyed (it goes at the end of the frame), an object without an
// AnimationBase, or an object that is switched off itself; PlayAni then returns nullptr, sets
// nothing, and its completion action will never be called.

#include <any>
#include <functional>

#include "game/ui/AnimationBase.h"
#include "game/ui/VTransform.h"

namespace eng {
class GameObject;
}

class AnimationExtend {
public:
    // Sets aniType, vTransform, updateAct and completedAct (in this order), then plays.
    static AnimationBase* PlayAni(eng::GameObject* obj, std::any aType, const VTransform& vTrf,
                                  std::function<void()> cact, std::function<void()> uact);
    static void StopAni(eng::GameObject* obj);
    static void PauseAni(eng::GameObject* obj);
};
