// When the game shows its ads, as the player sees them on the network's overlay: interstitials at
// most once per 20 s of scaled time from the scene's start, every occasion taken resetting the
// count whether or not an ad was ready; an
// interstitial that stays until the player closes it and is replaced then; the banner from the
// second level on; nothing of either for a player whose "AdsFree" mark is any value but 0.

#include <string>
#include <vector>

#include "game/services/AdNetworkManager.h"
#include "tests/game/services/AdsFixture.h"

namespace {

class AdsShowManagerTest : public adstest::AdsFixture {};

struct PacingCase {
    const char* what;
    float timeScale;
    float loadSeconds;             // how long the first interstitial takes to load
    std::vector<float> occasions;  // seconds of real time from the scene's start
    std::vector<bool> shown;
};

class PacingTest : public adstest::AdsFixture, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, InterstitialsComeAtMostOncePerTwentySecondsOfScaledTime) {
    const PacingCase& c = GetParam();
    Install({.LoadSeconds = c.loadSeconds});
    scene.GetTime().timeScale = c.timeScale;
    float now = 0;
    for (size_t i = 0; i < c.occasions.size(); ++i) {
        Seconds(c.occasions[i] - now);
        now = c.occasions[i];
        shows->ShowInterstitial();
        Frame();
        now += 1.0f / 60;
        EXPECT_EQ(Shown(view->Interstitial), c.shown[i]) << "occasion at " << c.occasions[i] << " s";
        if (Shown(view->Interstitial)) {
            Tap(*view->InterstitialClose);
            now += 1.0f / 60;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Occasions, PacingTest,
    ::testing::Values(PacingCase{"not before 20 s from the start; an early occasion is no occasion",
                                 1,
                                 1,
                                 {19.5f, 20.5f},
                                 {false, true}},
                      PacingCase{"two result screens within 20 s show one", 1, 1, {25, 40}, {true, false}},
                      PacingCase{"an occasion with nothing loaded still resets the count",
                                 1,
                                 25,
                                 {21, 30, 42},
                                 {false, false, true}},
                      PacingCase{"closed and 20 s on, the next", 1, 1, {21, 42}, {true, true}},
                      PacingCase{"at half speed 20 s take 40", 0.5f, 1, {39, 41.5f}, {false, true}}));

TEST_F(AdsShowManagerTest, AnInterstitialStaysUntilClosedAndIsReplacedThen) {
    Install({.LoadSeconds = 1});
    Seconds(21);
    shows->ShowInterstitial();
    Seconds(0.1f);
    EXPECT_TRUE(Shown(view->Interstitial)) << "0.1 s after it showed";
    Seconds(10);
    EXPECT_TRUE(Shown(view->Interstitial)) << "the player has not closed it";
    EXPECT_EQ(ads->Loads(AdKind::Interstitial), 1) << "nothing loads over it while it shows";
    Tap(*view->InterstitialClose);
    Frame();
    EXPECT_FALSE(Shown(view->Interstitial));
    EXPECT_EQ(ads->Loads(AdKind::Interstitial), 2) << "its close loads the next";
    Seconds(20);
    shows->ShowInterstitial();
    Frame();
    EXPECT_TRUE(Shown(view->Interstitial)) << "the next one, loaded on the close, shows";
}

struct AdsFreeCase {
    int32_t level;
    int32_t adsFree;
    bool banner;
    bool interstitial;
};

class BannerRuleTest : public adstest::AdsFixture, public ::testing::WithParamInterface<AdsFreeCase> {};

TEST_P(BannerRuleTest, TheBannerFromTheSecondLevelAndNoAdsForAnAdsFreePlayer) {
    const AdsFreeCase& c = GetParam();
    Install({.LoadSeconds = 1}, c.level, c.adsFree);
    shows->StartBanner();
    Seconds(21);
    EXPECT_EQ(Shown(view->Banner), c.banner);
    EXPECT_EQ(ads->Loads(AdKind::Banner), c.banner ? 1 : 0)
        << "an ads-free player's banner is never asked for";
    shows->ShowInterstitial();
    Frame();
    EXPECT_EQ(Shown(view->Interstitial), c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndMarks, BannerRuleTest,
                         ::testing::Values(AdsFreeCase{1, 0, false, true}, AdsFreeCase{2, 0, true, true},
                                           AdsFreeCase{7, 0, true, true}, AdsFreeCase{2, 1, false, false},
                                           AdsFreeCase{2, 2, false, false}, AdsFreeCase{5, -1, false, false},
                                           AdsFreeCase{1, 3, false, false}),
                         [](const ::testing::TestParamInfo<AdsFreeCase>& p) {
                             return "level" + std::to_string(p.param.level) + "_AdsFree" +
                                    (p.param.adsFree < 0 ? "Minus" + std::to_string(-p.param.adsFree)
                                                         : std::to_string(p.param.adsFree));
                         });

}  // namespace
