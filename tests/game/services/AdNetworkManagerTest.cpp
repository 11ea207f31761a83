// The ads manager between the network and the game: a video whose load found no ad is forgotten
// and asked for again after a wait that doubles, however often the buttons ask meanwhile; and
// every answer of the network, which comes on its own thread, reaches the game on the main thread.

#include <thread>
#include <vector>

#include "game/services/AdNetworkManager.h"
#include "tests/game/services/AdsFixture.h"

namespace {

class AdNetworkManagerTest : public adstest::AdsFixture {};

TEST_F(AdNetworkManagerTest, AFailedVideoIsAskedForAgainAfterAGrowingWait) {
    Install({.LoadSeconds = 0.5f, .FailedLoads = 3});
    AdNetworkManager& manager = AdNetworkManager::Instance();
    // When each load was asked for, while a button asks once a second whether a video is ready.
    std::vector<float> asked{0};
    float readyAt = -1;
    for (int frame = 1; frame <= 40 * 60 && readyAt < 0; ++frame) {
        Frame();
        const float now = frame / 60.0f;
        if (frame % 60 == 0 && manager.IsRewardVideoReady()) readyAt = now;
        if (ads->Loads(AdKind::RewardedVideo) > static_cast<int>(asked.size())) asked.push_back(now);
    }
    ASSERT_GT(readyAt, 0) << "the video never became ready after " << ads->Loads(AdKind::RewardedVideo)
                          << " loads";
    // Fails at 0.5 s, asked again 2 s later; fails at 3 s, 4 s later; fails at 7.5 s, 8 s later.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_NEAR(asked[1], 2.5f, 0.05f);
    EXPECT_NEAR(asked[2], 7.0f, 0.05f);
    EXPECT_NEAR(asked[3], 15.5f, 0.05f);
    EXPECT_NEAR(readyAt, 16.0f, 0.05f) << "loaded half a second after it was asked for";
    Seconds(30);
    EXPECT_EQ(ads->Loads(AdKind::RewardedVideo), 4) << "a loaded video is kept, not asked for again";
}

TEST_F(AdNetworkManagerTest, TheNetworksAnswersReachTheGameOnTheMainThread) {
    Install({.LoadSeconds = 0.5f, .VideoSeconds = 2});
    AdNetworkManager& manager = AdNetworkManager::Instance();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> heard;
    Seconds(1);
    ASSERT_TRUE(manager.IsRewardVideoReady());
    manager.EventRewarded = [&] { heard.push_back(std::this_thread::get_id()); };
    manager.EventClosedAd = [&] { heard.push_back(std::this_thread::get_id()); };
    manager.ShowRewardVideo();
    Seconds(3);
    ASSERT_EQ(heard.size(), 2u) << "paid and closed";
    EXPECT_EQ(heard[0], main);
    EXPECT_EQ(heard[1], main);
}

}  // namespace
