/*
 * Imitates the analytics SDK: the dependency check answers from its own thread, and events go to
 * the shared analytics file. The login and all LogEvent overloads meet in Write, which drops them
 * while collection is off or when there is no file.
 */
#include "game/services/DesktopAnalytics.h"

#include <string>
#include <utility>

DesktopAnalytics::DesktopAnalytics(std::shared_ptr<AnalyticsFile> file, int32_t dependencyStatus)
    : file_(std::move(file)), dependencyStatus_(dependencyStatus) {}

DesktopAnalytics::~DesktopAnalytics() {
    std::lock_guard lock(checkMutex_);
    if (check_.joinable()) check_.join();
}

void DesktopAnalytics::CheckAndFixDependenciesAsync(std::function<void(int32_t status)> done) {
    std::lock_guard lock(checkMutex_);
    // Assigning over a joinable std::thread would terminate the process, so an earlier check is
    // waited for first. For the same reason `done` must not start another check: it would be
    // joining its own thread.
    if (check_.joinable()) check_.join();
    // The status is copied into the lambda, so the thread reads nothing from this object.
    check_ = std::thread([done = std::move(done), status = dependencyStatus_] {
        if (done) done(status);
    });
}

void DesktopAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_.store(enabled);
}

void DesktopAnalytics::LogLoginEvent() {
    Write("login", {});
}

void DesktopAnalytics::LogEvent(const std::string& name) {
    Write(name, {});
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    Write(name, {{parameter, value}});
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::string& parameter, int32_t value) {
    // The file's parameters are text, so the number 3 is written as "3".
    Write(name, {{parameter, std::to_string(value)}});
}

void DesktopAnalytics::Write(const std::string& name, const AnalyticsFile::Parameters& parameters) {
    if (!collecting_.load() || !file_) return;
    file_->Write("analytics", name, parameters);
}
