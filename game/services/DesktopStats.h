#pragma once
// The desktop stand-in of the second analytics SDK: once started with an API key, every event goes
// to the analytics file as service "stats". An event told before Start is dropped with a dev-log
// line, as the real SDK would drop it silently.

#include <memory>

#include "game/services/AnalyticsFile.h"
#include "game/services/StatsSdk.h"

class DesktopStats : public StatsSdk {
public:
    explicit DesktopStats(std::shared_ptr<AnalyticsFile> file);

    void SetCrashReportingEnabled(bool enabled) override { crashReporting_ = enabled; }
    void SetLogEnabled(bool enabled) override { logEnabled_ = enabled; }
    void SetLogLevel(LogLevel level) override { logLevel_ = level; }
    void Start(const std::string& apiKey) override;
    void LogEvent(const std::string& eventId) override;
    void LogEvent(const std::string& eventId, const std::map<std::string, std::string>& parameters) override;

    bool Started() const { return started_; }

private:
    std::shared_ptr<AnalyticsFile> file_;
    bool crashReporting_ = false;
    bool logEnabled_ = false;
    LogLevel logLevel_ = LogLevel::Warn;
    bool started_ = false;
};
