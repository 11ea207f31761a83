#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class TweenTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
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
            if (events.back() != "update") events.push_back("update");
        })
        .OnComplete([&] { events.push_back("complete"); });
    Frames(12);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    scene.Tweens().Scale(t, 3.0f, 1.0f).From(1.0f);
    Frames(5);  // half-way: out-quad gives 0.75 of the way
    EXPECT_NEAR(t.LocalScale().x, 1 + 2 * 0.75f, 1e-4f);
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    scene.Tweens().MoveLocalY(u, 4, 1.0f).SetEase(eng::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(u.LocalPosition().y, 2, 1e-4f);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesAlone) {
    t.SetLocalPosition({1, 2, 3});
    scene.Tweens().MoveLocalX(t, 5, 0.5f);
    t.SetLocalPosition({1, 7, 3});  // written by code while the tween runs
    Frames(6);
    EXPECT_EQ(t.LocalPosition(), Vec3(5, 7, 3));
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    bool completed = false;
    scene.Tweens().MoveLocal(t, {10, 0, 0}, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { completed = true; });
    Frames(3);
    EXPECT_EQ(scene.Tweens().Kill(t), 1);
    const float x = t.LocalPosition().x;
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, x);
    EXPECT_NEAR(x, 3, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensRunUnderTimeScaleZero) {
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
    scene.Destroy(t.GetGameObject());
    Frames(3);  // the destroyed transform is never touched again (ASan would see it)
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
    t.SetPosition({0, 0, 0});
    const std::vector<Vec3> points{{1, 1, 0}, {2, 0, 0}};
    scene.Tweens().Path(t, points, 1.0f).SetEase(eng::Ease::Linear);
    Frames(5);
    EXPECT_NEAR(t.Position().x, 1, 1e-4f);
    EXPECT_NEAR(t.Position().y, 1, 1e-4f);
    Frames(6);
    EXPECT_EQ(t.Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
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
    Frames(10);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(TweenTest, TweensMadeInACallbackWaitForTheNextPassWhicheverSlotTheyTake) {
    eng::Transform& u = scene.CreateObject("u").GetTransform();
    eng::Transform& v = scene.CreateObject("v").GetTransform();
    scene.Tweens().MoveLocal(t, {1, 0, 0}, 0.05f).OnComplete([&] {
        scene.Tweens().MoveLocal(u, {1, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
        scene.Tweens().MoveLocal(v, {1, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
    });
    eng::Transform& w = scene.CreateObject("w").GetTransform();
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
    scene.Tweens().MoveLocal(t, {5, 0, 0}, 1.0f).SetTarget(&owner);
    scene.Destroy(t.GetGameObject());
    Frames(2);  // nothing writes into the freed transform (the sanitizer build would see it)
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

}  // namespace
