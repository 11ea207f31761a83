/*
 * Maps the reward table to and from JSON and prices a throw in two steps: FindLuckyReward picks
 * the unit for a group and a die number, then LuckyRewardCount works out how much it pays. The
 * functions keep no state. A found unit is a pointer into the caller's table, good only while that
 * table's vector is left unchanged.
 */
#include "game/bonus/LuckyReward.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"

void MapJson(eng::JsonNode& json, LuckyRewardInfo& i) {
    json.Field("MaxRewardCount", i.MaxRewardCount)
        .Field("MinRewardCount", i.MinRewardCount)
        .Field("MaxDiceNumber", i.MaxDiceNumber)
        .Field("MinDiceNumber", i.MinDiceNumber);
}
void MapJson(eng::JsonNode& json, LuckyRewardUnit& u) {
    json.Field("RewardId", u.RewardId).Field("RewardInfo", u.RewardInfo).Field("RewardType", u.RewardType);
}
void MapJson(eng::JsonNode& json, LuckyRewards& r) { json.Field("Rewards", r.Rewards); }

// Ordered JSON keeps fields in the order they are added; the names must stay the same as those in
// MapJson.
std::string LuckyRewardsJson(const LuckyRewards& table) {
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    for (const LuckyRewardUnit& u : table.Rewards) {
        nlohmann::ordered_json info;
        info["MaxRewardCount"] = u.RewardInfo.MaxRewardCount;
        info["MinRewardCount"] = u.RewardInfo.MinRewardCount;
        info["MaxDiceNumber"] = u.RewardInfo.MaxDiceNumber;
        info["MinDiceNumber"] = u.RewardInfo.MinDiceNumber;
        nlohmann::ordered_json unit;
        unit["RewardId"] = u.RewardId;
        unit["RewardInfo"] = std::move(info);
        unit["RewardType"] = static_cast<int32_t>(u.RewardType);
        rewards.push_back(std::move(unit));
    }
    nlohmann::ordered_json j;
    j["Rewards"] = std::move(rewards);
    return j.dump();
}

LuckyRewards SampleLuckyRewards() {
    LuckyRewards table;
    for (LuckyRewardType type : {LuckyRewardType::Coin, LuckyRewardType::Chest, LuckyRewardType::Dice})
        table.Rewards.push_back({1, {1, 1, 1, 1}, type});
    return table;
}

const LuckyRewardUnit* FindLuckyReward(const LuckyRewards& table, int32_t rewardId, int32_t diceNumber) {
    // Both ends count: with ranges 1 to 3 and 3 to 6, a 3 takes whichever unit comes earlier.
    for (const LuckyRewardUnit& u : table.Rewards)
        if (u.RewardId == rewardId && diceNumber >= u.RewardInfo.MinDiceNumber &&
            diceNumber <= u.RewardInfo.MaxDiceNumber)
            return &u;
    return nullptr;
}

int32_t LuckyRewardCount(const LuckyRewardUnit& unit, int32_t diceNumber) {
    const LuckyRewardInfo& i = unit.RewardInfo;
    // This also keeps the division below from dividing by zero and clamp from getting reversed
    // bounds.
    if (i.MaxDiceNumber <= i.MinDiceNumber || i.MaxRewardCount <= i.MinRewardCount) return i.MinRewardCount;
    const int64_t step = int64_t{std::clamp(diceNumber, i.MinDiceNumber, i.MaxDiceNumber)} - i.MinDiceNumber;
    const int64_t span = int64_t{i.MaxRewardCount} - i.MinRewardCount;
    // The division drops the fraction: 1 to 4 rewards over dice 1 to 6 pay 1 + 3 × 2 / 5 = 2 for a
    // 3, and the full 4 for a 6.
    return static_cast<int32_t>(i.MinRewardCount + span * step / (int64_t{i.MaxDiceNumber} - i.MinDiceNumber));
}

void LuckyReward::Start() { eng::DevLog::Info("bonus", LuckyRewardsJson(SampleLuckyRewards())); }
