#pragma once
// The first analytics SDK as the game uses it: a check (and, where it can, a fix) of its platform
// dependencies whose answer comes on a thread of the SDK's, a data-collection switch, its standard
// login event and named events with at most one parameter. Events logged while data collection
// is off are dropped by the SDK.

#include <cstdint>
#include <functional>
#include <string>

class AnalyticsSdk {
public:
    // The dependency status the check answers with when everything the SDK needs is there.
    static constexpr int32_t kAvailable = 0;

    virtual ~AnalyticsSdk() = default;
    // Calls `done` once with the status, from another thread (never from inside this call).
    virtual void CheckAndFixDependenciesAsync(std::function<void(int32_t status)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogLoginEvent() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int32_t value) = 0;
};
