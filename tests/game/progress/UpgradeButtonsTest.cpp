#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/progress/UpgradeBase.h"
#include "tests/support/Fixture.h"

namespace {

struct KCount : UpgradeBase {
    using UpgradeBase::GetKCount;
};

TEST(UpgradeButtonsTest, PricesAreAbbreviatedInThousands) {
    struct Case {
        int count;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{-1500, "-1500"}, Case{1000, "1K"}, Case{1500, "1.5K"},
                         Case{1050, "1.05K"}, Case{1234, "1.234K"}, Case{1001, "1.001K"}, Case{10500, "10.5K"},
                         Case{20000, "20K"}, Case{INT_MAX, "2147483.647K"}})
        EXPECT_EQ(KCount::GetKCount(c.count), c.text) << c.count;
}

}  // namespace
