#pragma once
// Where the desktop stand-ins of the analytics SDKs write: a JSON-lines file, one line per event,
// {"time":"2026-12-25T17:32:52.123Z","service":"stats","name":"Level","parameters":{"enter":"3"}},
// appended and flushed line by line so any tool can read it while the game runs and nothing is
// lost to a kill. The time is the wall clock in UTC, as an analytics service would stamp it.
// An empty path writes nothing (a scene run without the apps' services).

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

class AnalyticsFile {
public:
    using Parameters = std::map<std::string, std::string>;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsFile(std::filesystem::path path);
    const std::filesystem::path& Path() const { return path_; }
    // Any thread. A file that cannot be opened or written is reported once in the dev log.
    void Write(const std::string& service, const std::string& name, const Parameters& parameters);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failed_ = false;
};
