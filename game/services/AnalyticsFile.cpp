/*
 * Appends analytics events to a file as lines of JSON, from whichever thread calls Write. Each
 * line is built before the mutex is taken, so only opening, writing and flushing are serialized.
 * The file is opened by the first event, and one failure ends writing for the life of the object.
 */
#include "game/services/AnalyticsFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/DevLog.h"

namespace {

constexpr const char* kAnalyticsTag = "analytics";

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The part within the current second: 1500042 ms since the epoch leaves 42, printed as .042.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // gmtime_r fills the caller's own tm; Write calls this before locking, so a shared static
    // buffer could be overwritten by another thread.
    gmtime_r(&secs, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path path) : path_(std::move(path)) {}

void AnalyticsFile::Write(const std::string& service, const std::string& name, const Parameters& parameters) {
    if (path_.empty()) return;
    // In this order, as a person reads a line: when, who, what, and the details.
    nlohmann::ordered_json line = {{"time", UtcNow()},
                                   {"service", service},
                                   {"name", name},
                                   {"parameters", nlohmann::ordered_json::object()}};
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    // The time stamp is already taken here, so lines from two threads can land slightly out of
    // time order.
    std::lock_guard lock(mutex_);
    if (failed_) return;
    if (!out_.is_open()) out_.open(path_, std::ios::app);
    out_ << line.dump() << '\n';
    out_.flush();
    // The stream keeps its error state, so this one test covers a failed open, write or flush.
    if (!out_) {
        failed_ = true;
        eng::DevLog::Error(kAnalyticsTag,
                           path_.string() + ": cannot be written; analytics events are dropped from here on");
    }
}
