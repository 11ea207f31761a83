/*
 * Steps a scene through frames of known length and compares where the tweened transforms and
 * values end up with numbers worked out by hand. A test starts tweens through scene.Tweens(),
 * often chaining settings and callbacks onto the new tween, then advances time and checks
 * positions, callback counts and ActiveCount(). Settings are chained before the first tick, so
 * they are in place when the tween first runs. Frames of 0.1 s add up inexactly, so those tests
 * run a frame or two past an end or compare with a tolerance, while later ones use binary
 * fractions and compare exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class TweenTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
    // Bound to an object of the scene above, so `scene` must stay declared first: members are
    // initialised in declaration order. The reference dangles once a test destroys that object, so
    // such tests look at ActiveCount() afterwards and not at `t`.
    eng::Transform& t = scene.CreateObject("o").GetTransform();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};

TEST_F(TweenTest, MovesReachTheirEndValuesAndCallBackInOrder) {
    std::vector<std::string> events;
    scene.Tweens()
        .MoveLocal(t, {10, 0, 0}, 1.0f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] {
            // back() needs a non-empty list, which holds because OnStart pushes "start" before the
            // first update. Repeated updates collapse into one entry, so the expected list does
            // not depend on how many frames ran.
            if (events.back() != "update") events.push_back("update");
        })
        .OnComplete([&] { events.push_back("complete"); });
    // 1.2 s for a tween of 1 s: the slack covers the rounding in a sum of 0.1f steps.
    Frames(12);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    scene.Tweens().Scale(t, 3.0f, 1.0f).From(1.0f);
    Frames(5);  // half-way: out-quad gives 0.75 of the way
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, so a scale going from 1 to 3 stands at 1 +
    // 2 * 0.75 = 2.5. A linear ease would give 2.
    EXPECT_NEAR(t.LocalScale().x, 1 + 2 * 0.75f, 1e-4f);
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    // The contrast to the default: with Linear set, half the time is half the way, 4 * 0.5 = 2.
    scene.Tweens().MoveLocalY(u, 4, 1.0f).SetEase(eng::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(u.LocalPosition().y, 2, 1e-4f);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesAlone) {
    t.SetLocalPosition({1, 2, 3});
    scene.Tweens().MoveLocalX(t, 5, 0.5f);
    // A tween that kept the whole vector from its creation would write y back to 2. Expecting 7
    // shows that it changes x and takes the other axes as they are at the time.
    t.SetLocalPosition({1, 7, 3});  // written by code while the tween runs
    Frames(6);
    EXPECT_EQ(t.LocalPosition(), Vec3(5, 7, 3));
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    bool completed = false;
    scene.Tweens().MoveLocal(t, {10, 0, 0}, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { completed = true; });
    Frames(3);
    // Killing by target returns how many tweens it stopped. After 0.3 s of a linear move to 10, x
    // rests near 3; it is read after the kill so that the ten further frames can be checked
    // against it.
    EXPECT_EQ(scene.Tweens().Kill(t), 1);
    const float x = t.LocalPosition().x;
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, x);
    EXPECT_NEAR(x, 3, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensRunUnderTimeScaleZero) {
    // Scaled time now stands still, while SetRealTime() tweens still advance by the frame's own
    // length. The 0.6 s run below outlasts the 0.5 s moves and the 0.3 s calls, so what has not
    // happened by then was held back by the time scale.
    scene.GetTime().timeScale = 0;
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    scene.Tweens().MoveLocal(t, {1, 0, 0}, 0.5f).SetRealTime();
    scene.Tweens().MoveLocal(u, {1, 0, 0}, 0.5f);
    bool called = false, realCalled = false;
    scene.Tweens().DelayedCall(0.3f, [&] { called = true; });
    scene.Tweens().DelayedCall(0.3f, [&] { realCalled = true; }).SetRealTime();
    Frames(6);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(u.LocalPosition().x, 0);
    EXPECT_TRUE(realCalled);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    scene.Tweens().DelayedCall(0.25f, [&] { ++calls; });
    // The 0.25 s delay falls between the second frame (0.2 s) and the third (0.3 s), well clear of
    // rounding on either side.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TweensRunOnInactiveTargetsAndStopWhenTheTargetIsDestroyed) {
    t.GetGameObject().SetActive(false);
    scene.Tweens().MoveLocal(t, {2, 0, 0}, 0.2f);
    Frames(3);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2);
    scene.Tweens().MoveLocal(t, {0, 0, 0}, 1.0f);
    // From here on the test must not read `t`. The move still had most of its 1 s to run, so a
    // count of zero after 0.3 s means it was dropped and did not simply finish.
    scene.Destroy(t.GetGameObject());
    Frames(3);  // the destroyed transform is never touched again (ASan would see it)
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
    t.SetPosition({0, 0, 0});
    const std::vector<Vec3> points{{1, 1, 0}, {2, 0, 0}};
    // The path sets out from the current position, so two points make two legs: (0,0,0) to (1,1,0)
    // to (2,0,0). The legs are equally long, which puts the linear half-way mark exactly on the
    // middle point.
    scene.Tweens().Path(t, points, 1.0f).SetEase(eng::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(t.Position().x, 1, 1e-4f);
    EXPECT_NEAR(t.Position().y, 1, 1e-4f);
    Frames(6);
    EXPECT_EQ(t.Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
    // Two loops are one run out and one run back, 0.5 s each. After 0.8 s the tween is 0.3 s into
    // the way back, at 1 - 0.3 / 0.5 = 0.4; after 1.3 s it has ended where it began.
    scene.Tweens().MoveLocalX(t, 1, 0.5f).SetLoops(2, eng::LoopType::Yoyo).SetEase(eng::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4f);
    Frames(3);
    EXPECT_NEAR(t.LocalPosition().x, 0.4f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, FloatTweenReadsItsStartWhenItStarts) {
    float value = 0;
    scene.Tweens()
        .Float([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f)
        .SetDelay(0.5f)
        .SetEase(eng::Ease::Linear);
    value = 5;  // changed before the delay ends: the tween starts from here
    // 1 s less the 0.5 s delay leaves half of the tween: 5 + (10 - 5) * 0.5 = 7.5. Had the start
    // been read at creation, while the value was 0, the result would be 5.
    Frames(10);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(TweenTest, TweensMadeInACallbackWaitForTheNextPassWhicheverSlotTheyTake) {
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    eng::Transform& v = scene.CreateObject("v").GetTransform();
    // Ends within the first 0.1 s frame, so its callback adds two tweens while the pass over the
    // tweens is still under way.
    scene.Tweens().MoveLocal(t, {1, 0, 0}, 0.05f).OnComplete([&] {
        scene.Tweens().MoveLocal(u, {1, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
        scene.Tweens().MoveLocal(v, {1, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
    });
    eng::Transform& w = scene.CreateObject("w").GetTransform();
    // With one slot free, the two new tweens can land in different kinds of place, a reused slot
    // and a fresh one. Neither may be stepped in the pass that made it: both stand at 0 after the
    // first frame and at 0.1 after the second.
    scene.Tweens().Kill(scene.Tweens().MoveLocal(w, {1, 0, 0}, 1.0f).Id());  // leaves a free slot after the first
    Frames(1);
    EXPECT_EQ(u.LocalPosition().x, 0.0f);
    EXPECT_EQ(v.LocalPosition().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(u.LocalPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(v.LocalPosition().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, ATransformsTweensGoWithItWhateverTheirTarget) {
    int owner = 0;
    // The target is now an unrelated address, used as a label. Destroying the object must still
    // end the tween, because it writes to the transform whatever it is labelled with.
    scene.Tweens().MoveLocal(t, {5, 0, 0}, 1.0f).SetTarget(&owner);
    scene.Destroy(t.GetGameObject());
    Frames(2);  // nothing writes into the freed transform (the sanitizer build would see it)
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

}  // namespace

namespace {

// Frame times below are powers of two so the expected values are exact.

// A callback that kills its own tween and starts a new one on the same target, from OnStart or
// OnUpdate, goes on running with its captures intact, and the new tween takes over.
TEST_F(TweenTest, ACallbackMayKillAndReplaceItsOwnTween) {
    for (const bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "OnStart" : "OnUpdate");
        // Both rounds share `t`, so the position left by the first must be cleared for the second.
        t.SetLocalPosition({0, 0, 0});
        std::string seen;
        // Eighty characters are too many for the usual small-string buffer, so the captured copy
        // lives on the heap. If killing the tween destroyed the callback while it runs, `seen =
        // tag` would read freed memory.
        auto replace = [this, &seen, tag = std::string(80, 'x')] {
            scene.Tweens().Kill(t);
            scene.Tweens().MoveLocalY(t, 4, 0.5f).SetEase(eng::Ease::Linear);
            seen = tag;  // read after the replacement took a slot
        };
        // The reference is used just to attach the callback, before a frame runs and before
        // another tween is made.
        eng::Tween& first = scene.Tweens().MoveLocal(t, {9, 0, 0}, 1.0f);
        if (fromStart)
            first.OnStart(replace);
        else
            first.OnUpdate(replace);
        Frames(1, 0.25f);
        EXPECT_EQ(seen, std::string(80, 'x'));
        EXPECT_EQ(scene.Tweens().ActiveCount(), 1);
        // The replacement needs two frames of 0.25 s to bring y to 4; the third is slack. The
        // first tween's single step is out-quad at a quarter: 1 - 0.75^2 = 0.4375, so x stays at 9
        // * 0.4375 = 3.9375.
        Frames(3, 0.25f);
        // Killed at once from OnStart it never moved; from OnUpdate it had made its first out-quad step.
        EXPECT_EQ(t.LocalPosition(), Vec3(fromStart ? 0 : 9 * 0.4375f, 4, 0));
    }
}

TEST_F(TweenTest, ARealTimeLoopCopesWithAVeryLongFrame) {
    // 1e9 s is 1,333,333,333 whole runs of 0.75 s and a quarter of a second over: a third of a run.
    struct Case {
        const char* name;
        int loops;
        eng::LoopType type;
        float afterLongFrame, afterQuarter;
        bool active;
    };
    // The number of whole runs, 1,333,333,333, is odd, so the yoyo is on its way back a third of a
    // run in, at 1 - 1/3 = 2/3. A further 0.25 s is another third. Two billion loops outlast the
    // frame and still fit an int; 1000 loops take 750 s, so that tween completes at 1.
    const Case cases[] = {
        {"endless restart", -1, eng::LoopType::Restart, 1 / 3.0f, 2 / 3.0f, true},
        {"endless yoyo (an odd run goes back)", -1, eng::LoopType::Yoyo, 2 / 3.0f, 1 / 3.0f, true},
        {"more loops than the frame holds", 2'000'000'000, eng::LoopType::Restart, 1 / 3.0f, 2 / 3.0f, true},
        {"fewer loops than the frame holds", 1000, eng::LoopType::Restart, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Transform& u = scene.CreateObject("u").GetTransform();
        int completed = 0;
        const eng::TweenId id = scene.Tweens()
                                    .MoveLocalX(u, 1, 0.75f)
                                    .SetEase(eng::Ease::Linear)
                                    .SetRealTime()
                                    .SetLoops(c.loops, c.type)
                                    .OnComplete([&] { ++completed; })
                                    .Id();
        scene.Tick(1e9f);
        EXPECT_NEAR(u.LocalPosition().x, c.afterLongFrame, 1e-5f);
        scene.Tick(0.25f);
        EXPECT_NEAR(u.LocalPosition().x, c.afterQuarter, 1e-5f);
        EXPECT_EQ(scene.Tweens().IsActive(id), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Endless tweens would otherwise run on into the next case, with an OnComplete that refers
        // to this round's `completed`.
        scene.Tweens().Kill(u);
    }
}

TEST_F(TweenTest, KillWithCompleteJumpsToWhereEachTweenWouldEnd) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        eng::LoopType type;
        float end;
    };
    // A completing kill lands where the last loop would end, not at the end of the current run:
    // two yoyo loops finish back at 0, three finish at 8. The 5 s delay keeps its case from
    // starting in the 0.5 s before the kill.
    const Case cases[] = {
        {"half-way", 0, 1, eng::LoopType::Restart, 8},
        {"not started yet", 5, 1, eng::LoopType::Restart, 8},
        {"restart loops", 0, 3, eng::LoopType::Restart, 8},
        {"yoyo ending on its way back", 0, 2, eng::LoopType::Yoyo, 0},
        {"yoyo ending on its way out", 0, 3, eng::LoopType::Yoyo, 8},
    };
    for (const bool byId : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byId ? " by id" : " by target"));
            eng::Transform& u = scene.CreateObject("u").GetTransform();
            int completed = 0;
            const eng::TweenId id = scene.Tweens()
                                        .MoveLocalX(u, 8, 1.0f)
                                        .SetDelay(c.delay)
                                        .SetLoops(c.loops, c.type)
                                        .OnComplete([&] { ++completed; })
                                        .Id();
            Frames(2, 0.25f);
            if (byId)
                EXPECT_TRUE(scene.Tweens().Kill(id, true));
            else
                EXPECT_EQ(scene.Tweens().Kill(u, true), 1);
            EXPECT_EQ(u.LocalPosition().x, c.end);
            EXPECT_EQ(completed, 1);
            // More frames must neither move the transform nor call OnComplete a second time.
            Frames(2, 0.25f);
            EXPECT_EQ(u.LocalPosition().x, c.end) << "it stays stopped";
            EXPECT_EQ(completed, 1);
        }
    }
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, RestartLoopsStartOverAndCompleteOnceAtTheEnd) {
    int completed = 0;
    scene.Tweens()
        .MoveLocalX(t, 1, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++completed; });
    // A frame is a quarter of a run. A frame that lands exactly on the end of a run already shows
    // the start of the next, hence 0 at the fourth and eighth steps; the last run has no successor
    // and rests on 1.
    const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float x : expected) {
        Frames(1, 0.125f);
        EXPECT_EQ(t.LocalPosition().x, x);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, EndlessLoopsGoOnAndNeverComplete) {
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    int completed = 0;
    scene.Tweens().MoveLocalX(t, 1, 0.5f).SetEase(eng::Ease::Linear).SetLoops(-1).OnComplete([&] { ++completed; });
    scene.Tweens()
        .MoveLocalX(u, 1, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // 10.375 / 0.5 = 20.75 runs. Twenty finished runs is an even number, so the yoyo is going out
    // and agrees with the restart loop. At 21.75 runs it is coming back, at 1 - 0.75 = 0.25.
    Frames(83, 0.125f);  // 10.375 s: 20 whole runs and three quarters of the next
    EXPECT_EQ(t.LocalPosition().x, 0.75f);
    EXPECT_EQ(u.LocalPosition().x, 0.75f);
    Frames(4, 0.125f);  // 10.875 s: the yoyo's 22nd run goes back
    EXPECT_EQ(t.LocalPosition().x, 0.75f);
    EXPECT_EQ(u.LocalPosition().x, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 2);
}

TEST_F(TweenTest, AYoyoWithACurvedEaseRetracesItsWayBack) {
    // Going back mirrors time before easing: a quarter into the return it stands at 0.75^2 =
    // 0.5625. Easing the return as a fresh run would give 1 - 0.25^2 = 0.9375.
    scene.Tweens().MoveLocalX(t, 1, 1.0f).SetEase(eng::Ease::InQuad).SetLoops(2, eng::LoopType::Yoyo);
    // Out: in-quad at 1/4, 1/2, 3/4, 1; back: the same curve run backwards, then rest at the start.
    const float expected[] = {0.0625f, 0.25f, 0.5625f, 1.0f, 0.5625f, 0.25f, 0.0625f, 0.0f};
    for (float x : expected) {
        Frames(1, 0.25f);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, x);
    }
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

}  // namespace
