#include "tools/authoring/LevelBands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/ai/LevelInfo.h"
#include "game/stickman/StickmanHelper.h"
#include "tools/authoring/GameLevelCreator.h"

namespace {

// clang-format off
// First level, stands, stickmen of size 1.5, 2, 2.5, 3, 3.5, 4, 4.5, and the smallest and largest
// size-1.5 release.
const std::vector<LevelBand> kBands = {
    { 1, 2, 19,  0, 0, 0, 0, 0, 0, 1, 2},
    { 4, 2, 22,  1, 0, 0, 0, 0, 0, 1, 2},
    { 8, 3, 26,  3, 1, 0, 0, 0, 0, 1, 3},
    {13, 3, 32,  5, 2, 1, 0, 0, 0, 1, 3},
    {21, 4, 40,  6, 4, 2, 1, 0, 0, 1, 3},
    {31, 4, 46,  8, 5, 3, 2, 0, 0, 1, 3},
    {41, 5, 50,  9, 6, 4, 3, 0, 0, 1, 3},
    {60, 5, 56, 10, 7, 5, 4, 0, 0, 1, 3},
};
// Level, enemy blood per second over all stands. It follows the crowd a player who buys what they
// can afford brings to the lane, a little above it (what the player's dice and spawns bring, as the
// headless runner measures them: scripts/balance), so it climbs where upgrades come in steps. From
// level 15 on it has a row for every level, fitted to the first-try wins of the bot that buys over
// seeds 21 to 80 (the report's seeds 1 to 20 are kept for checking): a level's own deal (how many
// big stickmen, how its releases fall) moves its wins by more than its place in the curve does.
// Those fitted rows were then raised by half a percent, so that the late bands fall towards 85 %,
// and level 59, whose deal lost a first try in four, set 1.6 % lower.
// Level 7 sits a little under the line so that a player who never buys gets past it; levels 8 to
// 10 climb more steeply, as the bot that buys won every first try there when they followed the line.
const std::vector<LevelPace> kPace = {
    { 1, 0.5f}, { 4, 1.0f}, { 6, 1.225f}, { 7, 1.284f}, { 8, 1.6f}, { 9, 2.0f}, {10, 2.3f}, {11, 2.4f},
    {14, 2.27f}, {15, 2.28f}, {16, 2.285f}, {17, 2.239f}, {18, 2.476f}, {19, 2.647f}, {20, 2.805f},
    {21, 2.811f}, {22, 2.923f}, {23, 2.907f}, {24, 2.902f}, {25, 2.707f}, {26, 2.979f}, {27, 2.764f},
    {28, 2.869f}, {29, 2.911f}, {30, 2.987f}, {31, 2.914f}, {32, 3.043f}, {33, 2.898f}, {34, 3.061f},
    {35, 3.326f}, {36, 3.398f}, {37, 3.549f}, {38, 3.683f}, {39, 3.626f}, {40, 3.706f}, {41, 3.616f},
    {42, 3.846f}, {43, 3.725f}, {44, 3.909f}, {45, 3.78f}, {46, 3.599f}, {47, 3.797f}, {48, 3.847f},
    {49, 3.737f}, {50, 3.915f}, {51, 3.745f}, {52, 3.832f}, {53, 3.741f}, {54, 3.891f}, {55, 3.889f},
    {56, 4.023f}, {57, 3.901f}, {58, 4.008f}, {59, 3.95f}, {60, 4.09f}
};
// clang-format on

// Intervals are set to a hundredth of a second: the lane is that sensitive to a level's pace (1 %
// more blood a second costs the bot that buys about 4 points of first-try wins late in the game),
// and a tenth of a second is 2 to 3 % of a late level's interval.
constexpr double kIntervalStep = 0.01;

float ToStep(double seconds) {
    return static_cast<float>(std::round(seconds / kIntervalStep) * kIntervalStep);
}

int32_t Between(int32_t a, int32_t b, float t) {
    return static_cast<int32_t>(std::lround(a + (b - a) * t));
}

// Where a level falls in a table of rows by first level: the row before it, the next one, and how
// far it is from the one to the other.
template <class Row>
struct Place {
    const Row& from;
    const Row& to;
    float t;
};

template <class Row>
Place<Row> PlaceIn(const std::vector<Row>& rows, int32_t level) {
    size_t i = 0;
    while (i + 1 < rows.size() && rows[i + 1].FirstLevel <= level) ++i;
    const Row& from = rows[i];
    const Row& to = i + 1 < rows.size() ? rows[i + 1] : from;
    const float t = to.FirstLevel > from.FirstLevel ? static_cast<float>(level - from.FirstLevel) /
                                                          static_cast<float>(to.FirstLevel - from.FirstLevel)
                                                    : 0.0f;
    return {from, to, t};
}

}  // namespace

const std::vector<LevelBand>& LevelBands::Bands() {
    return kBands;
}

const std::vector<LevelPace>& LevelBands::Paces() {
    return kPace;
}

void LevelBands::SetUp(GameLevelCreator& c, int32_t level) {
    const auto [from, to, t] = PlaceIn(kBands, level);
    c.GroupCount = Between(from.GroupCount, to.GroupCount, t);
    // A stand's interval if every release were one small stickman; Pace sets the real one.
    c.MaxSpaceTime = ToStep(static_cast<double>(c.GroupCount) / BloodPerSecond(level));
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

float LevelBands::BloodPerSecond(int32_t level) {
    const auto [from, to, t] = PlaceIn(kPace, level);
    return from.BloodPerSecond + (to.BloodPerSecond - from.BloodPerSecond) * t;
}

void LevelBands::Pace(GameLevelCreator& c, int32_t level) {
    if (!c.LevelInfo) return;
    int64_t blood = 0;
    int64_t releases = 0;
    for (const EnemyGroup& g : c.LevelInfo->EnemyGroups) {
        releases += static_cast<int64_t>(g.StickmanGroups.size());
        for (const GroupUnit& u : g.StickmanGroups)
            blood += static_cast<int64_t>(u.Count) *
                     StickmanHelper::Instance().GetStickmanBlood(u.StickmanPrefabType);
    }
    if (blood <= 0 || releases <= 0) return;
    // Each stand releases once an interval, so the lane gets GroupCount / interval releases a
    // second, each of blood / releases on average.
    const double interval = static_cast<double>(c.LevelInfo->GroupCount) * static_cast<double>(blood) /
                            (static_cast<double>(releases) * BloodPerSecond(level));
    c.MaxSpaceTime = std::max(static_cast<float>(kIntervalStep), ToStep(interval));
    c.LevelInfo->MaxSpaceTime = c.MaxSpaceTime;
}

uint32_t LevelBands::LevelSeed(uint32_t seed, int32_t level) {
    return seed ^ (static_cast<uint32_t>(level) * 2654435761u);
}

std::string LevelBands::LevelFile(int32_t level, uint32_t seed) {
    eng::Random random(LevelSeed(seed, level));
    GameLevelCreator creator(random);
    SetUp(creator, level);
    creator.init();
    Pace(creator, level);
    return FileText(creator);
}

std::string LevelBands::FileText(const GameLevelCreator& creator) {
    return creator.ToJson(2) + "\n";
}
