#pragma once
// The second analytics SDK as the game uses it: configured (crash reporting, its own logging and
// how much of it), started with the account's API key, then told named events, each with string
// parameters or none. Events told before Start are dropped by the SDK.

#include <map>
#include <string>

class StatsSdk {
public:
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert };

    virtual ~StatsSdk() = default;
    virtual void SetCrashReportingEnabled(bool enabled) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
    virtual void Start(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& eventId) = 0;
    virtual void LogEvent(const std::string& eventId,
                          const std::map<std::string, std::string>& parameters) = 0;
};
