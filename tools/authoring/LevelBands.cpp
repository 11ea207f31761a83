#include "tools/authoring/LevelBands.h"

#include <cmath>

#include "engine/core/Random.h"
#include "tools/authoring/GameLevelCreator.h"

namespace {

// clang-format off
// First level, stands, releases per second over all stands, stickmen of size 1.5, 2, 2.5, 3, 3.5, 4, 4.5, and
// the smallest and largest size-1.5 release.
const std::vector<LevelBand> kBands = {
    { 1, 2, 0.167f,   6,  0,  0, 0, 0, 0, 0, 1, 1},
    { 4, 2,   0.2f,  12,  1,  0, 0, 0, 0, 0, 1, 2},
    { 8, 3, 0.333f,  22,  3,  1, 0, 0, 0, 0, 1, 2},
    {13, 3, 0.353f,  34,  5,  3, 1, 0, 0, 0, 1, 3},
    {21, 4,   0.5f,  52,  8,  5, 3, 1, 0, 0, 1, 3},
    {31, 4, 0.571f,  72, 11,  7, 5, 3, 1, 0, 1, 3},
    {41, 5,  0.77f,  90, 14,  9, 6, 4, 2, 1, 1, 4},
    {60, 5, 0.833f, 120, 18, 12, 8, 6, 3, 2, 1, 4},
};
// clang-format on

int32_t Between(int32_t a, int32_t b, float t) {
    return static_cast<int32_t>(std::lround(a + (b - a) * t));
}

}  // namespace

const std::vector<LevelBand>& LevelBands::Bands() {
    return kBands;
}

void LevelBands::SetUp(GameLevelCreator& c, int32_t level) {
    size_t i = 0;
    while (i + 1 < kBands.size() && kBands[i + 1].FirstLevel <= level) ++i;
    const LevelBand& from = kBands[i];
    const LevelBand& to = i + 1 < kBands.size() ? kBands[i + 1] : from;
    const float t = to.FirstLevel > from.FirstLevel ? static_cast<float>(level - from.FirstLevel) /
                                                          static_cast<float>(to.FirstLevel - from.FirstLevel)
                                                    : 0.0f;
    c.GroupCount = Between(from.GroupCount, to.GroupCount, t);
    // Intervals in quarter seconds, as an author would set them.
    const float rate = from.ReleasesPerSecond + (to.ReleasesPerSecond - from.ReleasesPerSecond) * t;
    c.MaxSpaceTime = std::round(static_cast<float>(c.GroupCount) / rate * 4.0f) / 4.0f;
    c.Stickman_x1_5 = Between(from.Stickman_x1_5, to.Stickman_x1_5, t);
    c.Stickman_x2 = Between(from.Stickman_x2, to.Stickman_x2, t);
    c.Stickman_x2_5 = Between(from.Stickman_x2_5, to.Stickman_x2_5, t);
    c.Stickman_x3 = Between(from.Stickman_x3, to.Stickman_x3, t);
    c.Stickman_x3_5 = Between(from.Stickman_x3_5, to.Stickman_x3_5, t);
    c.Stickman_x4 = Between(from.Stickman_x4, to.Stickman_x4, t);
    c.Stickman_x4_5 = Between(from.Stickman_x4_5, to.Stickman_x4_5, t);
    c.Each_1_5_MinCount = Between(from.Each_1_5_MinCount, to.Each_1_5_MinCount, t);
    c.Each_1_5_MaxCount = Between(from.Each_1_5_MaxCount, to.Each_1_5_MaxCount, t);
}

uint32_t LevelBands::LevelSeed(uint32_t seed, int32_t level) {
    return seed ^ (static_cast<uint32_t>(level) * 2654435761u);
}

std::string LevelBands::LevelFile(int32_t level, uint32_t seed) {
    eng::Random random(LevelSeed(seed, level));
    GameLevelCreator creator(random);
    SetUp(creator, level);
    creator.init();
    return FileText(creator);
}

std::string LevelBands::FileText(const GameLevelCreator& creator) {
    return creator.ToJson(2) + "\n";
}
