/*
 * Keeps the latest log lines in a bounded queue and passes them on to a coloured stderr logger.
 * The public functions share one LogState and hold its mutex while they use it, so lines from
 * several threads keep one order. Echo governs only the stderr output; the queue is filled either
 * way.
 */
#include "engine/core/DevLog.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace eng {
namespace {

constexpr size_t kRecentLines = 512;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> recent;
    bool echo = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("dicelane");
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void DevLog::Write(LogLevel level, std::string_view tag, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Room is made before adding: the 513th line pushes out the first, and the queue stays at 512.
    if (s.recent.size() >= kRecentLines) s.recent.pop_front();
    s.recent.push_back(LogLine{level, std::string(tag), std::string(text)});
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    if (s.echo) s.logger->log(ToSpd(level), "[{}] {}", tag, text);
}

std::vector<LogLine> DevLog::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

bool DevLog::Contains(std::string_view needle, LogLevel atLeast) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.recent) {
        // Relies on LogLevel being declared from least to most severe.
        if (line.level < atLeast) continue;
        if (line.tag.find(needle) != std::string::npos || line.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void DevLog::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

void DevLog::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace eng
