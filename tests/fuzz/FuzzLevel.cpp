// A level file as the game reads level 1, then a later level that falls back to it.
#include "game/ai/GameLevel.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{"Levels/level_1.json", dl::fuzz::Text(data, size)}});
    GameLevel& levels = GameLevel::Instance();
    levels.GetLevelInfoByIndex(1);
    levels.GetLevelInfoByIndex(5);
    return 0;
}
