// The vibration service: its two-frame lock, the saved switch, and the pulses of a played level.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/SavedServicePrefs.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/GameServices.h"
#include "game/services/VibrateMgr.h"
#include "tests/game/services/RecordingPlugin.h"
#include "tests/support/Fixture.h"

namespace {

using Call = dl::test::RecordingPlugin::Call;

class VibrateMgrTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The plugin keeps references to the scene, for frame numbers, and to calls, for its
        // notes. Both are members of the fixture, so they exist for the whole test body.
        GameServices::UsePlugin(std::make_unique<dl::test::RecordingPlugin>(scene, calls));
        GameServices::UsePrefs(std::make_unique<SavedServicePrefs>());
    }
    // Drops the frame numbers, for the tests that care only about which calls were made and how
    // many.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.text);
        return out;
    }
    eng::Scene scene{3};
    std::vector<Call> calls;
};

TEST_F(VibrateMgrTest, ABurstInOneFrameIsOnePulseAndTheNextIsAcceptedTwoFrameTicksLater) {
    auto& mgr = scene.CreateObject("VibrateMgr").AddComponent<VibrateMgr>();
    // The instance is there as soon as the component is added, before any tick.
    ASSERT_EQ(VibrateMgr::Instance(), &mgr);
    scene.Tick(1 / 60.0f);
    for (int i = 0; i < 3; ++i) VibrateMgr::Instance()->Vibrate();
    EXPECT_EQ(Texts(), std::vector<std::string>{"setVibrator(5)"});
    // If the pulse came in frame n, the request in n+1 is dropped and the one in n+2 passes. A
    // dropped request must not start the lock afresh, or the one in n+2 would be refused as well.
    scene.Tick(1 / 60.0f);
    VibrateMgr::Instance()->Vibrate();
    EXPECT_EQ(calls.size(), 1u) << "one frame tick later the lock still holds, and the request is dropped";
    scene.Tick(1 / 60.0f);
    VibrateMgr::Instance()->Vibrate();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"setVibrator(5)", "setVibrator(5)"}))
        << "two frame ticks after the pulse the next request is accepted";
}

TEST_F(VibrateMgrTest, WithTheSavedSwitchOffNoRequestReachesThePlugin) {
    PlayerPrefsManager::Instance().Vibrate(0);
    scene.CreateObject("VibrateMgr").AddComponent<VibrateMgr>();
    // Ten frames outlast the two-frame lock several times over, so it is the switch and not the
    // lock that keeps all 30 requests back.
    for (int f = 0; f < 10; ++f) {
        for (int i = 0; i < 3; ++i) VibrateMgr::Instance()->Vibrate();
        scene.Tick(1 / 60.0f);
    }
    // The message is built only when the expectation fails, that is when calls has an entry, so
    // front() is not reached on an empty vector.
    EXPECT_TRUE(calls.empty()) << calls.front().text;
}

TEST_F(VibrateMgrTest, TheManagerGoesWithItsScene) {
    {
        // The inner block ends the scene's life before the last check: Instance must then be null
        // and not still point at the destroyed component.
        eng::Scene other;
        other.CreateObject("VibrateMgr").AddComponent<VibrateMgr>();
        ASSERT_NE(VibrateMgr::Instance(), nullptr);
    }
    EXPECT_EQ(VibrateMgr::Instance(), nullptr);
}

// A played first level: the throws, the hits, the coins flying in and the win each ask for a
// pulse; the lock lets through at most one a frame. With the switch off: nothing.
TEST_F(VibrateMgrTest, APlayedLevelPulsesOnItsEventsAndNotAtAllWithTheSwitchOff) {
    for (const int32_t vibrate : {1, 0}) {
        SCOPED_TRACE(vibrate);
        // Both passes run in one process, so the second must not start from what the first left
        // behind. The plugin and the switch are set after the reset, so that it cannot undo them.
        eng::ProcessReset::ResetAll();
        eng::Scene game{3};
        calls.clear();
        // The fixture's plugin reads the frame count of its own scene, which is not ticked here.
        // This one reads the played scene's, which the one-pulse-a-frame check below depends on.
        GameServices::UsePlugin(std::make_unique<dl::test::RecordingPlugin>(game, calls));
        PlayerPrefsManager::Instance().Vibrate(vibrate);
        GameScene::Build(game);
        GameBot& bot = GameBot::Add(game);
        bot.BuyUpgrades = false;
        // Level 1 ends in well under 60 s; the coins land within a few seconds of the claim.
        for (int f = 0; f < 60 * 60 && bot.Levels().empty(); ++f) game.Tick(1 / 60.0f);
        // The loop above stops at the first finished level or after 3600 frames, and Levels()[0]
        // below needs that entry to exist.
        ASSERT_EQ(bot.Levels().size(), 1u) << "level 1 came to no end in 60 s";
        // Another 300 frames, 5 s, so that pulses asked for after the level's end are recorded
        // too.
        for (int f = 0; f < 5 * 60; ++f) game.Tick(1 / 60.0f);
        if (vibrate == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        // Strictly more than the throws, so at least one pulse must come from another event. An
        // exact count would not do, as the lock may drop requests that fall close together.
        EXPECT_GT(static_cast<int32_t>(calls.size()), bot.Levels()[0].Throws)
            << "the throws alone ask for one pulse each; hits, coins and the win add more";
        // Calls are recorded in the order they come, so comparing neighbours is enough to show
        // that no two share a frame.
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].text, "setVibrator(5)");
            if (i > 0) {
                EXPECT_GT(calls[i].frame, calls[i - 1].frame) << "two pulses in one frame, pulse " << i;
            }
        }
    }
}

}  // namespace
