/*
 * Builds each move from tweens on the runner of the transform's own scene, starting a later step
 * from the completion callback of the one before. The functions return at once, and the callbacks
 * carry copies of the positions and actions. Several callbacks also hold a plain pointer to the
 * transform, so it must still exist whenever one of them runs.
 */
#include "game/ui/AnimationUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

eng::TweenRunner& Tweens(eng::Transform& trf) { return trf.GetGameObject().GetScene().Tweens(); }

// Calling an empty std::function throws, so an action left out is tested for here.
void Run(const AnimationUtility::Action& a) {
    if (a) a();
}

}  // namespace

void AnimationUtility::ShakeAnimation(eng::Transform& trf, eng::Vec3 oriPos, float dis) {
    // With oriPos (10, 20, 0) and dis 5 the two corners are (15, 25, 0) and (5, 15, 0); z is left
    // alone.
    const eng::Vec3 upRight = oriPos + eng::Vec3(dis, dis, 0);
    const eng::Vec3 lowLeft = oriPos - eng::Vec3(dis, dis, 0);
    eng::Transform* t = &trf;
    Tweens(trf).MoveLocal(trf, upRight, 0.04f).OnComplete([t, upRight, lowLeft, oriPos] {
        Tweens(*t).MoveLocal(*t, lowLeft, 0.07f).OnComplete([t, upRight, oriPos] {
            Tweens(*t).MoveLocal(*t, upRight, 0.07f).OnComplete([t, oriPos] {
                Tweens(*t).MoveLocal(*t, oriPos, 0.04f).OnComplete([t, oriPos] { t->SetLocalPosition(oriPos); });
            });
        });
    });
}

void AnimationUtility::DownUpAnimation(eng::Transform& trf, Action act) {
    // The height is read before the jump because it is also the target: from y 100 the object
    // drops to -700 and rises back to 100.
    const float y = trf.LocalPosition().y;
    trf.SetLocalPosition(trf.LocalPosition() - eng::Vec3(0, 800, 0));
    Tweens(trf).MoveLocalY(trf, y, 0.45f).OnComplete([act = std::move(act)] { Run(act); });
}

void AnimationUtility::DownUpAnimation(eng::Transform& trf, float moveTime, Action cact, Action sact) {
    const eng::Vec3 p = trf.LocalPosition();
    trf.SetLocalPosition(eng::Vec3(p.x, -800, p.z));
    eng::Transform* t = &trf;
    Tweens(trf)
        .MoveLocalY(trf, 45, moveTime)
        .OnStart([sact = std::move(sact)] { Run(sact); })
        .OnComplete([t, moveTime, cact = std::move(cact)] {
            // With moveTime 0.5 the rise takes 0.5 s and this settling 0.3 s, so cact runs after
            // about 0.8 s.
            Tweens(*t).MoveLocalY(*t, 0, moveTime * 0.6f).OnComplete([t, cact] {
                // The position is read afresh and only y replaced, so a change made to x or z
                // during the move is kept.
                eng::Vec3 q = t->LocalPosition();
                q.y = 0;
                t->SetLocalPosition(q);
                Run(cact);
            });
        });
}

void AnimationUtility::UpDownAnimation(eng::Transform& trf, float moveTime, Action cact) {
    eng::Transform* t = &trf;
    Tweens(trf).MoveLocalY(trf, 45, moveTime * 0.6f).OnComplete([t, moveTime, cact = std::move(cact)] {
        Tweens(*t).MoveLocalY(*t, -800, moveTime).OnComplete([cact] { Run(cact); });
    });
}

void AnimationUtility::TagAnimation(eng::Transform& trf, eng::Vec3 oriPos, float moveTime, Action cact) {
    // Stopped before the jump, so that an earlier tween cannot go on moving the object against the
    // new one.
    Tweens(trf).Kill(trf);
    trf.SetLocalPosition(oriPos - eng::Vec3(0, 40, 0));
    Tweens(trf).MoveLocalY(trf, oriPos.y, moveTime).OnComplete([cact = std::move(cact)] { Run(cact); });
}

void AnimationUtility::LeftToRight(eng::Transform& trf, Action cact) {
    Tweens(trf).Kill(trf);
    const eng::Vec3 p = trf.LocalPosition();
    trf.SetLocalPosition(eng::Vec3(-480, p.y, p.z));
    eng::Transform* t = &trf;
    Tweens(trf).MoveLocalX(trf, 0, 0.45f).OnComplete([t, cact = std::move(cact)] {
        eng::Vec3 q = t->LocalPosition();
        q.x = 0;
        t->SetLocalPosition(q);
        Run(cact);
    });
}

void AnimationUtility::RightToLeft(eng::Transform& trf, Action cact) {
    Tweens(trf).Kill(trf);
    // Starts from the current x with no jump first, so the speed depends on how far away -600 is.
    Tweens(trf).MoveLocalX(trf, -600, 0.45f).OnComplete([cact = std::move(cact)] { Run(cact); });
}

void AnimationUtility::AniExample(eng::Transform&) {}
