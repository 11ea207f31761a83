#pragma once
// The lucky round's rewards: a table of units, each saying what a group of the bonus floor pays
// (RewardId = the group's id) when the lucky die rests in it showing a number from MinDiceNumber to
// MaxDiceNumber: MinRewardCount for the lowest of those numbers up to MaxRewardCount for the
// highest, in even steps. In JSON the fields keep their names and the type its integer value.
//
// LuckyReward, the component, writes a sample table (three units of id 1 with every bound 1: a
// coin, a chest and a die) to the dev log on its first frame, as a pattern for whoever writes the
// table file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class JsonNode;
}

enum class LuckyRewardType : int32_t { None = 0, Coin = 1, Chest = 10, Dice = 20 };

struct LuckyRewardInfo {
    int32_t MaxRewardCount = 0;
    int32_t MinRewardCount = 0;
    int32_t MaxDiceNumber = 0;
    int32_t MinDiceNumber = 0;
};

struct LuckyRewardUnit {
    int32_t RewardId = 0;
    LuckyRewardInfo RewardInfo;
    LuckyRewardType RewardType = LuckyRewardType::None;
};

struct LuckyRewards {
    std::vector<LuckyRewardUnit> Rewards;
};

void MapJson(eng::JsonNode& json, LuckyRewardInfo& i);
void MapJson(eng::JsonNode& json, LuckyRewardUnit& u);
void MapJson(eng::JsonNode& json, LuckyRewards& r);

std::string LuckyRewardsJson(const LuckyRewards& table);
// The sample: units of id 1, all bounds 1, of types Coin, Chest and Dice in that order.
LuckyRewards SampleLuckyRewards();
// The first unit for group `rewardId` whose dice numbers take in `diceNumber`, or nullptr.
const LuckyRewardUnit* FindLuckyReward(const LuckyRewards& table, int32_t rewardId, int32_t diceNumber);
// What `unit` pays for `diceNumber` (see above); a unit whose bounds are upside down pays its
// MinRewardCount.
int32_t LuckyRewardCount(const LuckyRewardUnit& unit, int32_t diceNumber);

class LuckyReward : public eng::Component {
public:
    void Start() override;
    bool WantsFrameCalls() const override { return false; }
};
