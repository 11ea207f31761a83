// The font file, checked and baked as the game bakes its font at start-up.
#include "engine/ui/Font.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{eng::Font::kDefaultResource, dl::fuzz::Text(data, size)}});
    eng::Font::Load(eng::Font::kDefaultResource);
    return 0;
}
