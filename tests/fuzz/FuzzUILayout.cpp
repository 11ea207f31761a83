// A panel layout file, built into a scene as the game builds its screens, with the game's own
// component kinds registered.
#include "engine/core/Scene.h"
#include "engine/ui/UILayout.h"
#include "game/progress/ProgressLayoutKinds.h"
#include "game/ui/UILayoutKinds.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{"UI/UIStart.json", dl::fuzz::Text(data, size)}});
    UILayoutKinds::EnsureRegistered();
    ProgressLayoutKinds::EnsureRegistered();
    eng::Scene scene;
    eng::UILayout::Build(scene, "UI/UIStart", nullptr);
    return 0;
}
