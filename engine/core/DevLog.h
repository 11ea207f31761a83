#pragma once
// The development log: levelled lines for the people making the game, never shown to the player.
// Each line carries a tag naming the subsystem and the thing concerned, for example
// DevLog::Error("levels", "Levels/level_9.json: EnemyGroups[2].Count is not an integer").
// The most recent lines are also kept in memory so tests can check what was reported.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

class DevLog {
public:
    static void Debug(std::string_view tag, std::string_view text) { Write(LogLevel::Debug, tag, text); }
    static void Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
    static void Warn(std::string_view tag, std::string_view text) { Write(LogLevel::Warn, tag, text); }
    static void Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }
    static void Write(LogLevel level, std::string_view tag, std::string_view text);

    // The last lines written (at most a few hundred), oldest first.
    static std::vector<LogLine> Recent();
    // True when a recent line at `level` or above contains `needle` in its tag or text.
    static bool Contains(std::string_view needle, LogLevel atLeast = LogLevel::Debug);
    static void ClearRecent();
    // Quiet mode keeps lines in memory only (tests and benchmarks that expect errors).
    static void SetEcho(bool echo);
};

}  // namespace eng
