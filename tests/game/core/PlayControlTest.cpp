// The play controller as the modules below it see it: the registered one answers while it lives,
// and without one nothing plays and every report passes.

#include "game/core/PlayControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Fixture.h"

namespace {

// A controller that counts the reports the tests send and answers whatever state they set. It
// registers itself on construction, so creating one is enough to make it current.
class CountingControl final : public PlayControl {
public:
    CountingControl() { Register(); }
    ::GameState GameState() const override { return state; }
    void OnGameStart() override { ++starts; }
    void OnGameFailed() override { ++losses; }
    void DelEnemy() override { ++enemiesGone; }
    void ReInitPlayerBirthAfterUpgrade() override { ++upgrades; }
    ::GameType GameType() const override { return ::GameType::Normal; }
    void OnTouchedChest() override {}
    void OnOpponentLost() override {}

    ::GameState state = ::GameState::WaitingToStart;
    int starts = 0, losses = 0, enemiesGone = 0, upgrades = 0;
};

class PlayControlTest : public dl::test::Fixture {};

TEST_F(PlayControlTest, TheRegisteredControllerHearsEveryReportAndAnswersTheState) {
    CountingControl control;
    // Stops the test here if another controller is current, since the counts below would then mean
    // nothing.
    ASSERT_EQ(&PlayControl::Current(), &control);
    PlayControl::Current().OnGameStart();
    PlayControl::Current().DelEnemy();
    PlayControl::Current().DelEnemy();
    PlayControl::Current().OnGameFailed();
    PlayControl::Current().ReInitPlayerBirthAfterUpgrade();
    EXPECT_EQ(control.starts, 1);
    EXPECT_EQ(control.enemiesGone, 2);
    EXPECT_EQ(control.losses, 1);
    EXPECT_EQ(control.upgrades, 1);

    // Every state in this list must read as not playing, including PrePlaying, where a level has
    // begun but play has not.
    for (::GameState state : {::GameState::WaitingToStart, ::GameState::PrePlaying, ::GameState::Failed,
                              ::GameState::Completed}) {
        control.state = state;
        EXPECT_FALSE(PlayControl::IsPlaying()) << static_cast<int>(state);
    }
    control.state = ::GameState::Playing;
    EXPECT_TRUE(PlayControl::IsPlaying());
}

TEST_F(PlayControlTest, WithoutAControllerNothingPlaysAndReportsPass) {
    auto control = std::make_unique<CountingControl>();
    // Set to Playing before the controller goes, so that a remembered state or a stale pointer
    // would show up as IsPlaying returning true.
    control->state = ::GameState::Playing;
    control.reset();
    EXPECT_FALSE(PlayControl::IsPlaying());
    // Current still returns a usable object without a registered controller, so callers need no
    // null check.
    EXPECT_EQ(PlayControl::Current().GameState(), ::GameState::WaitingToStart);
    PlayControl::Current().DelEnemy();  // reaches no freed controller
    PlayControl::Current().OnGameFailed();
    EXPECT_FALSE(PlayControl::IsPlaying());
}

}  // namespace
