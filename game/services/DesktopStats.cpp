/*
 * Passes stats events to the analytics file once Start has been given a key. The log and
 * crash-reporting switches affect only the line Start logs, so they must be set before it. Both
 * LogEvent overloads end in the one with parameters, where the started test sits.
 */
#include "game/services/DesktopStats.h"

#include <utility>

#include "engine/core/DevLog.h"

namespace {
constexpr const char* kStatsTag = "stats";
}

DesktopStats::DesktopStats(std::shared_ptr<AnalyticsFile> file) : file_(std::move(file)) {}

void DesktopStats::Start(const std::string& apiKey) {
    if (apiKey.empty()) {
        eng::DevLog::Error(kStatsTag, "Start: the API key is empty; events are dropped");
        // started_ stays as it was, so a later Start with a key still works.
        return;
    }
    started_ = true;
    // The SDK's own log at its most detailed level says it started; the key stays out of the log.
    if (logEnabled_ && logLevel_ == LogLevel::Verbose)
        eng::DevLog::Debug(kStatsTag,
                           std::string("started, crash reporting ") + (crashReporting_ ? "on" : "off"));
}

void DesktopStats::LogEvent(const std::string& eventId) {
    LogEvent(eventId, {});
}

void DesktopStats::LogEvent(const std::string& eventId,
                            const std::map<std::string, std::string>& parameters) {
    if (!started_) {
        // Dropped events are not kept, and Start does not replay them.
        eng::DevLog::Warn(kStatsTag, "event \"" + eventId + "\" before Start is dropped");
        return;
    }
    if (file_) file_->Write("stats", eventId, parameters);
}
