#pragma once
// How the desktop's simulated ad network behaves, chosen by the person or the test running the
// game: how long a load takes, which loads find no ad, and what happens to every rewarded video
// shown (the player watches it to the end, skips it, it fails to show, or its reward comes only
// after it has closed). Both apps take it as one --ads option, "latency=2,fail=3,video=skipped".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class RewardedOutcome { Watched, Skipped, FailedToShow, RewardAfterClose };

struct SimulatedAdsSettings {
    static constexpr int32_t kEveryLoad = -1;  // FailedLoads: no ad ever fills

    float LoadSeconds = 1.0f;  // from a load request to its answer, in seconds of the scene's clock
    int32_t FailedLoads = 0;   // the first this many loads of each kind find no ad
    RewardedOutcome Video = RewardedOutcome::Watched;
    float VideoSeconds = 5.0f;  // a rewarded video's length; one skipped closes half way

    // "" is the defaults; keys, comma-separated: latency=SECONDS, fail=N or fail=all,
    // video=watched|skipped|failed|late, length=SECONDS; "nofill" is fail=all. On a bad key or
    // value: nothing, and `error` says which.
    static std::optional<SimulatedAdsSettings> Parse(std::string_view text, std::string& error);
    // The lines --help prints for --ads, the descriptions starting at `column`.
    static std::string Help(int column);
};
