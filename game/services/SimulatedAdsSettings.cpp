/*
 * Turns the text of the ads option into settings and prints its help. Parse() starts from the
 * defaults and lets each comma-separated item set one field, so a later item wins over an earlier
 * one for the same field. The first item that is unknown or has a bad value ends the parse with a
 * message and no settings.
 */
#include "game/services/SimulatedAdsSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// Takes 0 to 3600 and writes `out` only on success. The whole value must be a number: "1.5s" fails
// because parsing stops at the s, and "nan" parses but is not finite.
bool ParseSeconds(std::string_view v, float& out) {
    float f = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f < 0 || f > 3600)
        return false;
    out = f;
    return true;
}

bool ParseCount(std::string_view v, int32_t& out) {
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 0) return false;
    out = n;
    return true;
}

std::optional<RewardedOutcome> ParseOutcome(std::string_view v) {
    if (v == "watched") return RewardedOutcome::Watched;
    if (v == "skipped") return RewardedOutcome::Skipped;
    if (v == "failed") return RewardedOutcome::FailedToShow;
    if (v == "late") return RewardedOutcome::RewardAfterClose;
    return std::nullopt;
}

}  // namespace

std::optional<SimulatedAdsSettings> SimulatedAdsSettings::Parse(std::string_view text, std::string& error) {
    SimulatedAdsSettings s;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Empty items are skipped, so "latency=2,,fail=3" and a trailing comma are accepted.
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
        bool ok = false;
        // nofill stands without a value; "nofill=1" falls through to the unknown settings.
        if (key == "nofill" && eq == std::string_view::npos) {
            s.FailedLoads = kEveryLoad;
            ok = true;
        } else if (key == "latency") {
            ok = ParseSeconds(value, s.LoadSeconds);
        } else if (key == "length") {
            // ParseSeconds() lets 0 through, but a video needs a length above it.
            ok = ParseSeconds(value, s.VideoSeconds) && s.VideoSeconds > 0;
        } else if (key == "fail") {
            // The comma expression stores kEveryLoad and then yields true as the result.
            ok = value == "all" ? (s.FailedLoads = kEveryLoad, true) : ParseCount(value, s.FailedLoads);
        } else if (key == "video") {
            if (const auto outcome = ParseOutcome(value)) {
                s.Video = *outcome;
                ok = true;
            }
        } else {
            error = "unknown ads setting \"" + std::string(item) + "\"";
            return std::nullopt;
        }
        if (!ok) {
            error = "bad ads setting \"" + std::string(item) + "\"";
            return std::nullopt;
        }
    }
    return s;
}

std::string SimulatedAdsSettings::Help(int column) {
    const char* lines[] = {
        "the simulated ad network, comma-separated (default: every ad fills after 1 s,",
        "videos of 5 s watched to the end): latency=SECONDS a load takes, fail=N (the",
        "first N loads of each kind find no ad) or fail=all (nofill), length=SECONDS of a",
        "video, video=watched|skipped|failed|late (late: the reward comes after it closed)",
    };
    std::string text;
    for (size_t i = 0; i < std::size(lines); ++i) {
        std::string head = i == 0 ? "  --ads SETTINGS" : "";
        // Pads to the column but keeps at least one space after the option. The option is 16
        // characters, so column 20 starts the text at 20, while column 10 pushes the first line to
        // 17 and leaves the others at 10. A negative column would become a huge size.
        head.resize(std::max(static_cast<size_t>(column), head.size() + 1), ' ');
        text += head + lines[i] + '\n';
    }
    return text;
}
