#pragma once
// The protocol between a caller and an animation living on a scene object: the caller sets what
// the animation needs (a kind, a placement, an action for each step and one for the end) and plays,
// pauses or kills it, usually through AnimationExtend. The coin flight is the game's one animation.

#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "game/ui/VTransform.h"

class AnimationBase : public eng::Component {
public:
    std::any aniType;                   // the kind of animation (the coin flight does not read it)
    VTransform vTransform;              // read by the animation
    std::function<void()> updateAct;    // called at each step the animation defines
    std::function<void()> completedAct; // called when the animation ends

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Kill() = 0;
};
