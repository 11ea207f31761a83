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
// Level 7 sits a little under the line so that a player who never buys gets past it.
const std::vector<LevelPace> kPace = {
    { 1, 0.5f}, { 4, 1.0f}, { 6, 1.225f}, { 7, 1.284f}, { 8, 1.45f}, {11, 2.4f}, {14, 2.27f}, {15, 2.28f},
    {16, 2.274f}, {17, 2.228f}, {18, 2.464f}, {19, 2.634f}, {20, 2.791f}, {21, 2.797f}, {22, 2.908f},
    {23, 2.893f}, {24, 2.888f}, {25, 2.694f}, {26, 2.964f}, {27, 2.75f}, {28, 2.855f}, {29, 2.897f},
    {30, 2.972f}, {31, 2.9f}, {32, 3.028f}, {33, 2.884f}, {34, 3.046f}, {35, 3.309f}, {36, 3.381f},
    {37, 3.531f}, {38, 3.665f}, {39, 3.608f}, {40, 3.688f}, {41, 3.598f}, {42, 3.827f}, {43, 3.706f},
    {44, 3.89f}, {45, 3.761f}, {46, 3.581f}, {47, 3.778f}, {48, 3.828f}, {49, 3.718f}, {50, 3.896f},
    {51, 3.726f}, {52, 3.813f}, {53, 3.722f}, {54, 3.872f}, {55, 3.87f}, {56, 4.003f}, {57, 3.882f},
    {58, 3.988f}, {59, 3.994f}, {60, 4.07f}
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
