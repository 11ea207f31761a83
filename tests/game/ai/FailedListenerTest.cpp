/*
 * Checks the timer that fails the level once a unit has spent half a second in all beyond a line
 * at local z -3. The fixture hangs one unit under a displaced container, sets its local z and runs
 * the scene in ticks of 0.05 s. The listener adds up PassedTime and moves the shared PlayManager
 * to Failed, but only if the state was set to Playing first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ai/FailedListener.h"
#include "game/flow/PlayManager.h"
#include "tests/support/Fixture.h"

namespace {

// A unit in a container that sits away from the world origin: the line is measured in the
// container's frame.
class FailedListenerTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Local z -3 is 37 in the world, so a listener reading world positions would not see the
        // unit cross.
        container.GetTransform().SetPosition({0, 0, 40});
        listener = &unit.AddComponent<FailedListener>();
    }
    void At(float z) { unit.GetTransform().SetLocalPosition({0, 0, z}); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest tick, so a quotient just under 3 is not cut to 2.
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) scene.Tick(0.05f);
    }
    static GameState State() { return PlayManager::Instance().GameState(); }
    static void Play() { PlayManager::Instance().SetGameStateForTest(GameState::Playing); }

    eng::Scene scene;
    eng::GameObject& container = scene.CreateObject("StickmanContent");
    eng::GameObject& unit = scene.CreateObject("Enemy", &container);
    FailedListener* listener = nullptr;
};

TEST_F(FailedListenerTest, TimeBeyondTheLineAddsUpUntilHalfASecond) {
    Play();
    At(-3);
    Seconds(1);
    EXPECT_EQ(State(), GameState::Playing) << "on the line is not beyond it";
    EXPECT_EQ(listener->PassedTime, 0);
    At(-3.01f);
    Seconds(0.3f);
    EXPECT_EQ(State(), GameState::Playing);
    At(0);  // back in front: the time is kept
    Seconds(1);
    EXPECT_NEAR(listener->PassedTime, 0.3f, 1e-4f);
    At(-5);
    // The 0.3 s kept plus 0.15 s make 0.45 s, one tick short of the limit.
    Seconds(0.15f);
    EXPECT_EQ(State(), GameState::Playing);
    Seconds(0.05f);
    EXPECT_EQ(State(), GameState::Failed);
}

TEST_F(FailedListenerTest, OnlyPlayCounts) {
    At(-10);
    for (GameState s :
         {GameState::WaitingToStart, GameState::PrePlaying, GameState::Completed, GameState::Failed}) {
        PlayManager::Instance().SetGameStateForTest(s);
        Seconds(1);
        EXPECT_EQ(listener->PassedTime, 0) << static_cast<int>(s);
        EXPECT_EQ(State(), s);
    }
}

TEST_F(FailedListenerTest, AReusedUnitStartsAgainFromNothing) {
    Play();
    At(-4);
    Seconds(0.4f);
    unit.SetActive(false);  // parked
    unit.SetActive(true);   // reused
    EXPECT_EQ(listener->PassedTime, 0);
    EXPECT_FLOAT_EQ(listener->ZPos, -4);
    // Had the first 0.4 s been carried over, this would make 0.8 s and fail the level.
    Seconds(0.4f);
    EXPECT_EQ(State(), GameState::Playing);
    Seconds(0.1f);
    EXPECT_EQ(State(), GameState::Failed);
}

}  // namespace
