// The table the level tool prints of what each group was dealt, and its warning about stickmen the
// generator could not place.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/DealTable.h"
#include "tools/authoring/GameLevelCreator.h"

namespace {

class DealTableTest : public dl::test::Fixture {};

TEST_F(DealTableTest, ARowPerGroupAndATotalWithTheirBlood) {
    LevelInfo level;
    level.EnemyGroups = {
        EnemyGroup{.GroupId = 0, .StickmanGroups = {{"Stickman_x1.5", 3}, {"Stickman_x3.5", 1}}},
        EnemyGroup{.GroupId = 1,
                   .StickmanGroups = {{"Stickman_x2", 2}, {"Stickman_x1.5", 1}, {"Stickman_x4.5", 1}}},
    };
    // Blood: 1 per size 1.5, 3 per size 2, 7 per size 3.5, 10 per size 4.5.
    EXPECT_EQ(DealTable(level),
              "group  releases  x1.5    x2  x2.5    x3  x3.5    x4  x4.5  stickmen  blood\n"
              "0             2     3     0     0     0     1     0     0         4     10\n"
              "1             3     1     2     0     0     0     0     1         4     17\n"
              "all           5     4     2     0     0     1     0     1         8     27\n");
    // A hand-made level may hold sizes the generator never deals: they get a column of their own.
    level.EnemyGroups[0].StickmanGroups.push_back({"Stickman_x5", 1});
    EXPECT_EQ(DealTable(level),
              "group  releases  x1.5    x2  x2.5    x3  x3.5    x4  x4.5  other  stickmen  blood\n"
              "0             3     3     0     0     0     1     0     0      1         5     25\n"
              "1             3     1     2     0     0     0     0     1      0         4     17\n"
              "all           6     4     2     0     0     1     0     1      1         9     42\n");
}

TEST_F(DealTableTest, StickmenLeftWhenTheSmallOnesRanOutAreNamedBiggestFirst) {
    eng::Random random(2);
    GameLevelCreator creator(random);
    creator.GroupCount = 2;
    creator.Stickman_x1_5 = 3;
    creator.Each_1_5_MinCount = creator.Each_1_5_MaxCount = 1;
    creator.Stickman_x2 = 4;
    creator.Stickman_x2_5 = creator.Stickman_x3 = 0;
    creator.Stickman_x3_5 = 5;
    creator.BigEnableMul_2 = false;
    ASSERT_TRUE(creator.init());
    // Three passes of one big unit each take three of the five size-3.5 stickmen.
    EXPECT_EQ(
        NotPlaced(creator),
        "not placed: 2 of size 3.5, 4 of size 2 (the size-1.5 stickmen ran out first: each pass deals one "
        "big unit per group; more size-1.5 stickmen or a smaller Each_1_5_MaxCount make more passes)");
    creator.Stickman_x3_5 = creator.Stickman_x2 = 0;
    EXPECT_EQ(NotPlaced(creator), "");
}

}  // namespace
