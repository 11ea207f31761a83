// The sounds of the game: what a played level plays, with the switch on and off; the clash held to
// one a frame; and what reaches the mixer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "game/bot/BotThrower.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/flow/SavedServicePrefs.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/GameServices.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundMgr.h"
#include "game/sound/SoundSynth.h"
#include "tests/support/Fixture.h"

namespace {

class SoundMgrTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        GameServices::UsePrefs(std::make_unique<SavedServicePrefs>());
    }
};

std::string Counts(const SoundMgr& sound) {
    std::string out;
    for (size_t i = 0; i < kSoundEffects; ++i)
        out += std::string(SoundEffectName(static_cast<SoundEffect>(i))) + "=" +
               std::to_string(sound.Played()[i]) + " ";
    return out;
}

// Level 1 played by the bot: one throw sound per die it threw and one landing each, one coin
// sound for each of the 25 coins that fly into the counter, the win once, no loss, and the tap of
// the claim button. With the switch off: nothing at all.
TEST_F(SoundMgrTest, APlayedLevelSoundsItsEventsAndNothingWithTheSwitchOff) {
    for (const int32_t sound : {1, 0}) {
        SCOPED_TRACE(sound);
        eng::ProcessReset::ResetAll();
        GameServices::UsePrefs(std::make_unique<SavedServicePrefs>());
        PlayerPrefsManager::Instance().Sound(sound);
        eng::Scene game{3};
        GameScene::Build(game);
        GameBot& bot = GameBot::Add(game);
        bot.BuyUpgrades = false;
        for (int f = 0; f < 60 * 60 && bot.Levels().empty(); ++f) game.Tick(1 / 60.0f);
        ASSERT_EQ(bot.Levels().size(), 1u) << "level 1 came to no end in 60 s";
        ASSERT_EQ(bot.Levels()[0].Result, "Won");
        // Until the coins are in and the start screen is back with level 2, before the bot's stroke.
        for (int f = 0; f < 10 * 60 && PlayManager::Instance().GameState() != GameState::WaitingToStart; ++f)
            game.Tick(1 / 60.0f);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart) << "no next level in 10 s";
        const SoundMgr* mgr = SoundMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        SCOPED_TRACE(Counts(*mgr));
        if (sound == 0) {
            EXPECT_EQ(mgr->Played(), SoundCounts{});
            continue;
        }
        const int32_t throws = bot.Thrower()->Throws();
        ASSERT_GT(throws, 0);
        EXPECT_EQ(mgr->Played(SoundEffect::Throw), throws);
        EXPECT_EQ(mgr->Played(SoundEffect::Land), throws);
        EXPECT_EQ(mgr->Played(SoundEffect::Coin), 25);
        EXPECT_EQ(mgr->Played(SoundEffect::Win), 1);
        EXPECT_EQ(mgr->Played(SoundEffect::Loss), 0);
        EXPECT_GT(mgr->Played(SoundEffect::Clash), 0) << "the fights puff";
        EXPECT_GE(mgr->Played(SoundEffect::Tap), 1) << "the claim button";
    }
}

// A crowd colliding puffs many times in one frame but is heard once a frame; every other sound is
// heard each time it is asked for.
TEST_F(SoundMgrTest, AClashIsHeardOnceAFrameAndEveryOtherSoundEachTime) {
    eng::Scene scene{3};
    SoundMgr& mgr = scene.CreateObject("SoundMgr").AddComponent<SoundMgr>();
    scene.Tick(1 / 60.0f);
    for (int i = 0; i < 3; ++i) {
        mgr.Play(SoundEffect::Clash);
        mgr.Play(SoundEffect::Coin);
    }
    EXPECT_EQ(mgr.Played(SoundEffect::Clash), 1);
    EXPECT_EQ(mgr.Played(SoundEffect::Coin), 3);
    scene.Tick(1 / 60.0f);
    mgr.Play(SoundEffect::Clash);
    EXPECT_EQ(mgr.Played(SoundEffect::Clash), 2) << "the next frame hears the next clash";
}

// What the manager plays reaches the installed mixer as made, and the switch read on each sound
// keeps it from the mixer once off.
TEST_F(SoundMgrTest, ASoundPlayedIsHeardFromTheMixerAsMade) {
    eng::Mixer mixer;
    EXPECT_GE(GameSounds::Install(&mixer), 0.0);
    EXPECT_EQ(mixer.Clips(), static_cast<int>(kSoundEffects));
    eng::Scene scene{3};
    SoundMgr& mgr = scene.CreateObject("SoundMgr").AddComponent<SoundMgr>();
    mgr.Play(SoundEffect::Win);
    const std::vector<float> win = SoundSynth::Make(SoundEffect::Win, eng::Mixer::kSampleRate);
    std::vector<int16_t> out(win.size() + 100);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    for (size_t i = 0; i < win.size(); i += 97)
        ASSERT_EQ(out[i], static_cast<int16_t>(std::lrint(win[i] * 32767.0f))) << "sample " << i;
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(win.size()), out.end(),
                            [](int16_t s) { return s == 0; }));

    PlayerPrefsManager::Instance().Sound(0);
    mgr.Play(SoundEffect::Win);
    mixer.Mix(out.data(), 512);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 512, [](int16_t s) { return s == 0; }));
}

}  // namespace
