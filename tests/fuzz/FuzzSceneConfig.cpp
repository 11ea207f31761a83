// The game scene's tunables, read as the scene reads them when it is built.
#include "game/scene/assembly/GameSceneConfig.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{"Scene/GameScene.json", dl::fuzz::Text(data, size)}});
    GameSceneConfig::Load();
    return 0;
}
