// The level events of the second analytics service, told through its SDK layer, from the saved
// values a run leaves behind.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/GameServices.h"
#include "game/services/StatsMgr.h"
#include "tests/support/Fixture.h"

namespace {

// Notes each event as "name key=value".
class NotedStats : public StatsSdk {
public:
    // The events go to a vector of the test's own, because the object itself is handed over to
    // GameServices.
    explicit NotedStats(std::vector<std::string>& events) : events_(events) {}
    void SetCrashReportingEnabled(bool enabled) override { crash = enabled; }
    void SetLogEnabled(bool enabled) override { log = enabled; }
    void SetLogLevel(LogLevel level) override { verbose = level == LogLevel::Verbose; }
    void Start(const std::string& apiKey) override { key = apiKey; }
    void LogEvent(const std::string& eventId) override { events_.push_back(eventId); }
    // The map is sorted by key, so the text has one fixed order whatever order the parameters were
    // set in. Event "Level" with enter set to 3 becomes "Level enter=3".
    void LogEvent(const std::string& eventId, const std::map<std::string, std::string>& parameters) override {
        std::string text = eventId;
        for (const auto& [k, v] : parameters) text += " " + k + "=" + v;
        events_.push_back(text);
    }
    bool crash = false, log = false, verbose = false;
    std::string key;

private:
    std::vector<std::string>& events_;
};

class StatsMgrTest : public dl::test::Fixture {
protected:
    // The reference is taken before the move. Moving the unique_ptr passes on ownership but leaves
    // the object where it is, so the reference holds for as long as GameServices keeps this SDK.
    NotedStats& Install() {
        auto sdk = std::make_unique<NotedStats>(events);
        NotedStats& ref = *sdk;
        GameServices::UseStats(std::move(sdk));
        return ref;
    }
    std::vector<std::string> events;
};

TEST_F(StatsMgrTest, StartsTheSdkWithTheBuildsKeyAndTellsTheFirstStartOnce) {
    NotedStats& sdk = Install();
    StatsMgr::Instance().StatsInit();
    EXPECT_TRUE(sdk.crash && sdk.log && sdk.verbose);
    // Only the key's form is checked, 20 capitals or digits, so the test does not depend on its
    // value.
    EXPECT_EQ(sdk.key.size(), 20u);
    for (char c : sdk.key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << sdk.key;
    // The saved values stay as the first call left them, so this call must not add another Start.
    StatsMgr::Instance().StatsInit();  // a second run of the same installation
    EXPECT_EQ(events, std::vector<std::string>{"Start"});
    EXPECT_EQ(GameServices::Prefs().FirstStartRecord(), 1);
}

TEST_F(StatsMgrTest, AReplayIsEnteredAgainButOnlyANewHighestLevelForTheFirstTime) {
    Install();
    StatsMgr& stats = StatsMgr::Instance();
    stats.LevelEnter(3);
    stats.LevelFailed(3);
    // Level 3 is already the highest entered, and equal is not higher: this gives "Level enter=3"
    // again but no second "1st_enter".
    stats.LevelEnter(3);
    stats.LevelPass(3);
    stats.LevelEnter(2);  // lower than any before: no first entry
    stats.LevelEnter(4);
    EXPECT_EQ(events, (std::vector<std::string>{"Level enter=3", "Level 1st_enter=3", "Level fail=3",
                                                "Level enter=3", "Level pass=3", "Level enter=2",
                                                "Level enter=4", "Level 1st_enter=4"}));
    // The saved highest goes 3, 3, 3, 4 over the four entries. Entering level 2 does not lower it,
    // and level 4 beats it.
    EXPECT_EQ(GameServices::Prefs().EnterMaxLevel(), 4);
}

}  // namespace
