// The shipped levels: made by the generator from the level bands (and not edited since), read
// without a complaint, and rising in difficulty from a gentle first fight.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/io/TextResources.h"
#include "game/ai/GameLevel.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/LevelBands.h"

namespace {

class ShippedLevels : public dl::test::Fixture {
protected:
    // Blood per size class, the hits each stands for.
    static int Blood(const LevelInfo& level) {
        static const std::map<std::string, int> blood = {
            {"Stickman_x1", 1},   {"Stickman_x1.5", 1},  {"Stickman_x2", 3},
            {"Stickman_x2.5", 4}, {"Stickman_x3", 5},    {"Stickman_x3.5", 7},
            {"Stickman_x4", 8},   {"Stickman_x4.5", 10}, {"Stickman_x5", 15}};
        int sum = 0;
        for (const EnemyGroup& g : level.EnemyGroups)
            for (const GroupUnit& u : g.StickmanGroups) sum += u.Count * blood.at(u.StickmanPrefabType);
        return sum;
    }
};

TEST_F(ShippedLevels, AreWhatTheGeneratorMakes) {
    for (int n = 1; n <= LevelBands::ShippedLevels; ++n) {
        const std::optional<std::string> file = eng::TextResources::Load("Levels/level_" + std::to_string(n));
        ASSERT_TRUE(file) << n;
        EXPECT_EQ(*file, LevelBands::LevelFile(n, LevelBands::ShippedSeed))
            << "level " << n
            << " differs from the generator's; remake them with dicelane-levels --shipped --force";
    }
    EXPECT_FALSE(eng::TextResources::Load("Levels/level_" + std::to_string(LevelBands::ShippedLevels + 1)));
}

TEST_F(ShippedLevels, ReadCleanAndRiseFromAGentleStart) {
    GameLevel& levels = GameLevel::Instance();
    EXPECT_EQ(levels.LastLevel(), LevelBands::ShippedLevels);

    // A first fight of some twenty seconds: small stickmen only, from two stands, at most one a
    // second over both, slower than a new player's crowd comes.
    const LevelInfo& first = levels.GetLevelInfoByIndex(1);
    EXPECT_LE(first.EnemyCount, 20);
    EXPECT_LE(first.GroupCount, 2);
    EXPECT_EQ(Blood(first), first.EnemyCount);
    EXPECT_GE(first.MaxSpaceTime, 2.0f * first.GroupCount);

    int previous = 0;
    for (int n = 1; n <= LevelBands::ShippedLevels; ++n) {
        const LevelInfo& level = levels.GetLevelInfoByIndex(n);
        EXPECT_GE(level.GroupCount, 1) << n;
        EXPECT_LE(level.GroupCount, 6) << n;  // the lane has six enemy stands
        EXPECT_GE(level.MaxSpaceTime, 2.0f) << n;
        const int blood = Blood(level);
        EXPECT_GE(blood, previous) << "level " << n << " is easier than the one before";
        // No sudden wall: a level holds at most a third more blood than the one before.
        if (n > 2) {
            EXPECT_LE(blood, previous + previous / 3 + 4) << n;
        }
        previous = blood;
    }
    EXPECT_GT(previous, 8 * Blood(first));
    EXPECT_FALSE(eng::DevLog::Contains("levels", eng::LogLevel::Warn));
}

// Each level's stands release at its pace: the blood of all its units over its releases, at one
// release per stand every MaxSpaceTime, is the pace table's blood per second, to the hundredth
// of a second the interval is rounded to.
TEST_F(ShippedLevels, ReleaseTheirBloodAtTheirLevelsPace) {
    GameLevel& levels = GameLevel::Instance();
    for (int n = 1; n <= LevelBands::ShippedLevels; ++n) {
        const LevelInfo& level = levels.GetLevelInfoByIndex(n);
        size_t releases = 0;
        for (const EnemyGroup& g : level.EnemyGroups) releases += g.StickmanGroups.size();
        ASSERT_GT(releases, 0u) << n;
        const double perSecond = static_cast<double>(Blood(level)) * level.GroupCount /
                                 (static_cast<double>(releases) * level.MaxSpaceTime);
        EXPECT_NEAR(perSecond / LevelBands::BloodPerSecond(n), 1.0, 0.005 / level.MaxSpaceTime + 1e-4) << n;
    }
}

}  // namespace
