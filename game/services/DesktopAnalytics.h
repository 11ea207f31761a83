#pragma once
// The desktop stand-in of the first analytics SDK: its dependency check answers on a thread of its
// own, as the real one may, with the status it was made with (0, available, unless a test asks
// otherwise); with data collection on, the login event and the named events go to the analytics
// file as service "analytics" (the login event by the name "login").

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "game/services/AnalyticsFile.h"
#include "game/services/AnalyticsSdk.h"

class DesktopAnalytics : public AnalyticsSdk {
public:
    explicit DesktopAnalytics(std::shared_ptr<AnalyticsFile> file, int32_t dependencyStatus = kAvailable);
    ~DesktopAnalytics() override;  // waits for a check still answering

    void CheckAndFixDependenciesAsync(std::function<void(int32_t status)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogLoginEvent() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& parameter, int32_t value) override;

private:
    void Write(const std::string& name, const AnalyticsFile::Parameters& parameters);

    std::shared_ptr<AnalyticsFile> file_;
    const int32_t dependencyStatus_;
    std::atomic<bool> collecting_{false};
    std::mutex checkMutex_;
    std::thread check_;
};
