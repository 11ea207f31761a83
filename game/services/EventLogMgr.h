#pragma once
// The first analytics service's game events. Each operation sends nothing until that service is
// ready (AnalyticsManager::ServiceInitialized()); the two game events it defines are sent by
// nothing in the game today. A plain object made on the first Instance() call, with no state.

#include <cstdint>
#include <memory>
#include <string>

class EventLogMgr {
public:
    static EventLogMgr& Instance();

    void LogServiceAnalytics(const std::string& p1, const std::string& p2, const std::string& p3);
    void LogServiceAnalytics(const std::string& p1);
    void LogServiceAnalytics(const std::string& p1, const std::string& p2, int32_t p3);
    void PlayerFirstOpen();         // "ev_player_firstOpen"
    void PassLevel(int32_t level);  // "ev_levelPass_lv" and the level number, "ev_levelPass_lv7"

private:
    EventLogMgr() = default;
    static std::unique_ptr<EventLogMgr> Mgr;
};
