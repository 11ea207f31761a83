#pragma once
// How the shipped levels are made: a table of bands, each giving GameLevelCreator's settings at
// its first level. Between two bands every setting moves in a straight line from one band's value
// to the next's, level by level, so difficulty rises smoothly rather than in steps; the last band
// holds its values. The pace is given as releases per second over all stands, and each stand's
// interval follows from it, so a level that gains a stand does not suddenly release faster.
// Level 1 is a gentle first fight: six single small stickmen from two stands,
// twelve seconds apart.

#include <cstdint>
#include <string>
#include <vector>

class GameLevelCreator;

struct LevelBand {
    int32_t FirstLevel;
    int32_t GroupCount;
    float ReleasesPerSecond;  // over all stands; MaxSpaceTime = GroupCount / this
    int32_t Stickman_x1_5, Stickman_x2, Stickman_x2_5, Stickman_x3, Stickman_x3_5, Stickman_x4, Stickman_x4_5;
    int32_t Each_1_5_MinCount, Each_1_5_MaxCount;
};

class LevelBands {
public:
    // How many level files ship, and the seed they are made with.
    static constexpr int32_t ShippedLevels = 60;
    static constexpr uint32_t ShippedSeed = 20240517;

    static const std::vector<LevelBand>& Bands();
    // Sets `creator`'s fields for `level` (1 or more).
    static void SetUp(GameLevelCreator& creator, int32_t level);
    // The seed of level `level`'s draws: `seed` mixed with the level, so every level draws its own
    // numbers; level 0 takes `seed` as it is.
    static uint32_t LevelSeed(uint32_t seed, int32_t level);
    // The text a level file holds for `creator`'s generated level: its JSON, two-space indented.
    static std::string FileText(const GameLevelCreator& creator);
    // Level `level`'s file text, drawn with a random source seeded with LevelSeed(seed, level).
    static std::string LevelFile(int32_t level, uint32_t seed);
};
