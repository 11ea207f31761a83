#pragma once
// Canned moves of an object's local position, each a chain of tweens with the default easing
// ("then" = when the previous tween completes). Nothing in the game calls them today; they are the
// toolbox the screens' transitions were made from.
//
//   ShakeAnimation   to oriPos + (dis, dis) in 0.04 s, then to oriPos − (dis, dis) in 0.07 s, then
//                    back to + in 0.07 s, then to oriPos in 0.04 s, then exactly oriPos
//                    (running tweens are not stopped first)
//   DownUpAnimation  (trf, act): jump 800 down, rise back to the old y in 0.45 s, then act
//   DownUpAnimation  (trf, moveTime, cact, sact): jump to y −800, rise to 45 in moveTime (sact
//                    when that starts), settle to 0 in moveTime × 0.6, then exactly 0, then cact
//   UpDownAnimation  rise to y 45 in moveTime × 0.6, then fall to −800 in moveTime, then cact
//   TagAnimation     stop its tweens, jump to oriPos − (0, 40), rise to oriPos.y in moveTime, then cact
//   LeftToRight      stop its tweens, jump to x −480, slide to 0 in 0.45 s, then exactly 0, then cact
//   RightToLeft      stop its tweens, slide to x −600 in 0.45 s, then cact
// Actions left empty are skipped.

#include <functional>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class AnimationUtility {
public:
    using Action = std::function<void()>;

    static void ShakeAnimation(eng::Transform& trf, eng::Vec3 oriPos, float dis);
    static void DownUpAnimation(eng::Transform& trf, Action act);
    static void DownUpAnimation(eng::Transform& trf, float moveTime, Action cact, Action sact);
    static void UpDownAnimation(eng::Transform& trf, float moveTime, Action cact);
    static void TagAnimation(eng::Transform& trf, eng::Vec3 oriPos, float moveTime, Action cact);
    static void LeftToRight(eng::Transform& trf, Action cact);
    static void RightToLeft(eng::Transform& trf, Action cact);
    static void AniExample(eng::Transform& trf);
};
