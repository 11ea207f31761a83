// The first analytics service coming up: the dependency check's answer arrives on another thread,
// is carried to the main thread, and turns the service on (status 0) or leaves it off.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesktopAnalytics.h"
#include "game/services/EventLogMgr.h"
#include "game/services/GameServices.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/services/AnalyticsFileReader.h"
#include "tests/support/Fixture.h"

namespace {

using Events = std::vector<std::string>;

// The desktop SDK, except that the test says when and from which thread the check answers.
class HeldCheck : public DesktopAnalytics {
public:
    using DesktopAnalytics::DesktopAnalytics;
    void CheckAndFixDependenciesAsync(std::function<void(int32_t)> done) override { Done = std::move(done); }
    std::function<void(int32_t)> Done;
};

class AnalyticsManagerTest : public dl::test::Fixture {
protected:
    HeldCheck& Install() {
        auto sdk =
            std::make_unique<HeldCheck>(std::make_shared<AnalyticsFile>(dir / AnalyticsFile::kFileName));
        HeldCheck& ref = *sdk;
        // Collecting from the start, as such SDKs do by default: only the game's own guard can keep
        // its events back.
        ref.SetAnalyticsCollectionEnabled(true);
        GameServices::UseAnalytics(std::move(sdk));
        return ref;
    }
    // Answers from a thread of its own, as the SDK may, and waits for that thread.
    static void AnswerFromAnotherThread(HeldCheck& sdk, int32_t status) {
        std::thread answer([&] { sdk.Done(status); });
        answer.join();
    }
    void LogEveryKind() {
        EventLogMgr& log = EventLogMgr::Instance();
        log.LogServiceAnalytics("ev_a", "key", "text");
        log.LogServiceAnalytics("ev_b");
        log.LogServiceAnalytics("ev_c", "count", 3);
        log.PlayerFirstOpen();
        log.PassLevel(7);
    }
    Events Read() const { return dl::test::AnalyticsEvents(dir / AnalyticsFile::kFileName); }

    dl::test::TempDir dir;
    eng::Scene scene;
};

TEST_F(AnalyticsManagerTest, AnAvailableAnswerTurnsTheServiceOnOnTheMainThreadAtTheNextFrame) {
    HeldCheck& sdk = Install();
    auto& mgr = scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.Tick(1 / 60.0f);
    ASSERT_TRUE(sdk.Done) << "the check is asked for on the first frame";
    AnswerFromAnotherThread(sdk, 0);
    EXPECT_FALSE(AnalyticsManager::ServiceInitialized()) << "nothing changes off the main thread";
    LogEveryKind();
    EXPECT_TRUE(Read().empty()) << "nothing is sent before the service is up";
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(mgr.dependencyStatus, 0);
    EXPECT_TRUE(AnalyticsManager::ServiceInitialized());
    LogEveryKind();
    EXPECT_EQ(Read(), (Events{"analytics login", "analytics ev_a key=text", "analytics ev_b",
                              "analytics ev_c count=3", "analytics ev_player_firstOpen",
                              "analytics ev_levelPass_lv7"}));
}

TEST_F(AnalyticsManagerTest, UnavailableDependenciesLeaveEveryEventUnsentAndSaySo) {
    HeldCheck& sdk = Install();
    auto& mgr = scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.Tick(1 / 60.0f);
    AnswerFromAnotherThread(sdk, 2);
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(mgr.dependencyStatus, 2);
    EXPECT_FALSE(AnalyticsManager::ServiceInitialized());
    EXPECT_TRUE(eng::DevLog::Contains("status 2", eng::LogLevel::Error));
    LogEveryKind();
    for (int f = 0; f < 10; ++f) scene.Tick(1 / 60.0f);
    EXPECT_TRUE(Read().empty());
}

TEST_F(AnalyticsManagerTest, AnAnswerThatFindsItsManagerGoneDoesNothing) {
    HeldCheck& sdk = Install();
    auto& obj = scene.CreateObject("AnalyticsManager");
    obj.AddComponent<AnalyticsManager>();
    scene.Tick(1 / 60.0f);
    scene.Destroy(obj);
    scene.Tick(1 / 60.0f);
    AnswerFromAnotherThread(sdk, 0);
    scene.Tick(1 / 60.0f);
    EXPECT_FALSE(AnalyticsManager::ServiceInitialized());
    EXPECT_TRUE(Read().empty());
}

// The desktop SDK's own check answers on a thread that is not the caller's.
TEST_F(AnalyticsManagerTest, TheDesktopCheckAnswersOnAnotherThread) {
    std::thread::id answeredOn;
    int32_t status = -1;
    {
        DesktopAnalytics sdk(nullptr, 5);
        sdk.CheckAndFixDependenciesAsync([&](int32_t s) {
            answeredOn = std::this_thread::get_id();
            status = s;
        });
    }  // the destructor waits for the answer
    EXPECT_EQ(status, 5);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
