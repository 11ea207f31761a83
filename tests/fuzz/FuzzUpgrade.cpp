// The upgrade table, read as the game reads it at start-up, then asked for every value it gives.
#include "game/progress/GameUpgrade.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{"Upgrade/PlayerUpgrade.json", dl::fuzz::Text(data, size)}});
    GameUpgrade& upgrade = GameUpgrade::Instance();
    upgrade.Init();
    upgrade.GetBirthCount();
    upgrade.GetBirthSpaceTime();
    upgrade.GetDiceSpaceTime();
    upgrade.GetUpgradeBirthCountCost();
    upgrade.GetUpgradeBirthTimeCost();
    upgrade.GetUpgradeDiceTimeCost();
    return 0;
}
