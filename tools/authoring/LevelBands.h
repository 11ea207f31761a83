#pragma once
// How the shipped levels are made: a table of bands, each giving GameLevelCreator's settings at
// its first level. Between two bands every setting moves in a straight line from one band's value
// to the next's, level by level, so difficulty rises smoothly rather than in steps; the last band
// holds its values. Level 1 is a gentle first fight: small stickmen from two stands.
//
// The pace has a table of its own, read the same way: enemy blood per second over all stands. Once
// a level is dealt, each stand's interval is set so that its releases bring that much blood a
// second. How hard a level presses is that pace against what the player's crowd brings to the lane
// a second, and the crowd grows in steps as upgrades are bought (the dice item opens at the fifth
// spawn-count level), so the pace has its own points where those steps come.

#include <cstdint>
#include <string>
#include <vector>

class GameLevelCreator;

struct LevelBand {
    int32_t FirstLevel;
    int32_t GroupCount;
    int32_t Stickman_x1_5, Stickman_x2, Stickman_x2_5, Stickman_x3, Stickman_x3_5, Stickman_x4, Stickman_x4_5;
    int32_t Each_1_5_MinCount, Each_1_5_MaxCount;
};

struct LevelPace {
    int32_t FirstLevel;
    float BloodPerSecond;  // over all stands: what the releases bring to the lane a second
};

class LevelBands {
public:
    // How many level files ship, and the seed they are made with.
    static constexpr int32_t ShippedLevels = 60;
    static constexpr uint32_t ShippedSeed = 20240517;

    static const std::vector<LevelBand>& Bands();
    static const std::vector<LevelPace>& Paces();
    // Sets `creator`'s fields for `level` (1 or more); MaxSpaceTime is only a first guess until
    // Pace has seen the dealt level.
    static void SetUp(GameLevelCreator& creator, int32_t level);
    // Level `level`'s pace: enemy blood per second over all stands.
    static float BloodPerSecond(int32_t level);
    // Sets the generated level's MaxSpaceTime (to a hundredth of a second) so that
    // its releases bring BloodPerSecond(level); a level that releases nothing keeps its guess.
    static void Pace(GameLevelCreator& creator, int32_t level);
    // The seed of level `level`'s draws: `seed` mixed with the level, so every level draws its own
    // numbers; level 0 takes `seed` as it is.
    static uint32_t LevelSeed(uint32_t seed, int32_t level);
    // The text a level file holds for `creator`'s generated level: its JSON, two-space indented.
    static std::string FileText(const GameLevelCreator& creator);
    // Level `level`'s file text, drawn with a random source seeded with LevelSeed(seed, level).
    static std::string LevelFile(int32_t level, uint32_t seed);
};
