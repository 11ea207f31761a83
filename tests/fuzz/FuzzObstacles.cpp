// The obstacle layouts: the input once as a layout the shipped list names, and once as the list.
#include "game/obstacles/ObstacleLayout.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = dl::fuzz::Text(data, size);
    dl::fuzz::UseFiles({{"Obstacles/Layouts.json", R"({"Layouts": ["Obstacles/Sliders"]})"},
                        {"Obstacles/Sliders.json", text}});
    ObstacleLayouts::Load(ObstacleLane{});
    dl::fuzz::UseFiles({{"Obstacles/Layouts.json", text}});
    ObstacleLayouts::Load(ObstacleLane{});
    return 0;
}
