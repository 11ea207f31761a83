/*
 * Sends the game's start and level events to the analytics SDK through one helper, and uses saved
 * values to keep first-time events from being sent again. The manager is made on demand and lasts
 * until the process reset destroys it.
 */
#include "game/services/StatsMgr.h"

#include "engine/core/ProcessReset.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"

std::unique_ptr<StatsMgr> StatsMgr::Mgr;

StatsMgr& StatsMgr::Instance() {
    if (!Mgr) {
        Mgr.reset(new StatsMgr());
        eng::ProcessReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

StatsMgr::StatsMgr() : STATS_API_KEY(ServiceSettings::StatsApiKey) {}

void StatsMgr::StatsInit() {
    StatsSdk& sdk = GameServices::Stats();
    sdk.SetCrashReportingEnabled(true);
    sdk.SetLogEnabled(true);
    sdk.SetLogLevel(StatsSdk::LogLevel::Verbose);
    sdk.Start(STATS_API_KEY);
    prefs_ = std::make_unique<StatsPrefs>();
    // Has to follow Start: an event the SDK dropped would still be recorded as sent, and no later
    // launch would send it again.
    PlayerStartGame();
}

void StatsMgr::PlayerStartGame() {
    ServicePrefs& prefs = GameServices::Prefs();
    if (prefs.FirstStartRecord() != 0) return;
    AddEvent("Start", "", "");
    prefs.FirstStartRecord(1);
}

void StatsMgr::LevelEnter(int32_t level) {
    const std::string number = std::to_string(level);
    AddEvent("Level", "enter", number);
    if (!prefs_) prefs_ = std::make_unique<StatsPrefs>();  // a level set up before StatsInit
    // Strictly higher levels only: from a saved 0, entering 3, 5, 4 and 5 sends "1st_enter" for 3
    // and the first 5.
    if (prefs_->EnterMaxLevel() < level) {
        prefs_->EnterMaxLevel(level);
        AddEvent("Level", "1st_enter", number);
    }
}

void StatsMgr::LevelPass(int32_t level) {
    AddEvent("Level", "pass", std::to_string(level));
}

void StatsMgr::LevelFailed(int32_t level) {
    AddEvent("Level", "fail", std::to_string(level));
}

void StatsMgr::AddEvent(const std::string& eventId, const std::string& eventParam, const std::string& param) {
    if (eventParam.empty())
        GameServices::Stats().LogEvent(eventId);
    else
        GameServices::Stats().LogEvent(eventId, {{eventParam, param}});
}
