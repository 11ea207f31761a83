// The bonus floor's layouts file ("Data/BonusScene.txt", one record a line), read by the floor's
// own reader, then each layout shown on the floor as the lucky round shows it. The floor is built
// once, as the game builds it once and shows one layout after another on it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bonus/BonusArea.h"
#include "game/bonus/BonusLayoutFile.h"
#include "game/bonus/BonusScene.h"
#include "tests/fuzz/MemorySource.h"

namespace {

struct Floor {
    eng::Scene scene;
    BonusArea area;
    Floor() {
        dl::fuzz::UseFiles({});
        area = BonusArea::Build(scene, scene.CreateObject("Templates"), {0, 0, 0});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Floor floor;
    floor.area.Scene->AreaGroups.clear();
    for (BonusLayoutLine& line : ReadBonusLayouts(dl::fuzz::Text(data, size), "Data/BonusScene.txt"))
        floor.area.Scene->AreaGroups.push_back(std::move(line.Layout));
    // A frame after each, as the round shows them: what a layout replaces goes at the frame's end.
    for (size_t i = 0; i < floor.area.Scene->AreaGroups.size(); ++i) {
        floor.area.Show(i);
        floor.scene.Tick(1.0f / 60);
    }
    floor.area.Hide();
    floor.scene.Tick(1.0f / 60);
    return 0;
}
