/*
 * Sends game events to the analytics service, or drops them without a log line while it is not
 * ready. The named events build their text and go through the one-string overload, which does the
 * readiness test for them.
 */
#include "game/services/EventLogMgr.h"

#include "engine/core/ProcessReset.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameServices.h"

std::unique_ptr<EventLogMgr> EventLogMgr::Mgr;

EventLogMgr& EventLogMgr::Instance() {
    if (!Mgr) {
        Mgr.reset(new EventLogMgr());
        // The reset destroys the object, so a reference must not be kept across it; the next
        // Instance() call makes and registers a new one.
        eng::ProcessReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

void EventLogMgr::LogServiceAnalytics(const std::string& p1, const std::string& p2, const std::string& p3) {
    // Tested on each call, because the flag falls back to false when the scene's AnalyticsManager
    // is destroyed.
    if (AnalyticsManager::ServiceInitialized()) GameServices::Analytics().LogEvent(p1, p2, p3);
}

void EventLogMgr::LogServiceAnalytics(const std::string& p1) {
    if (AnalyticsManager::ServiceInitialized()) GameServices::Analytics().LogEvent(p1);
}

void EventLogMgr::LogServiceAnalytics(const std::string& p1, const std::string& p2, int32_t p3) {
    if (AnalyticsManager::ServiceInitialized()) GameServices::Analytics().LogEvent(p1, p2, p3);
}

void EventLogMgr::PlayerFirstOpen() {
    LogServiceAnalytics("ev_player_firstOpen");
}

void EventLogMgr::PassLevel(int32_t level) {
    LogServiceAnalytics("ev_levelPass_lv" + std::to_string(level));
}
