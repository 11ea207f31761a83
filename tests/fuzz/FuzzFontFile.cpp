// The baked font file, read as the game reads its font at start-up (with no TrueType file to fall
// back on, so a bad file costs no bake).
#include "engine/ui/Font.h"
#include "engine/ui/FontFile.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{eng::Font::kDefaultBaked, dl::fuzz::Text(data, size)}});
    if (const auto font = eng::FontFile::Load(eng::Font::kDefaultBaked, "Fonts/NoSuch.ttf"))
        font->MeasureWidth("Level 12 \xE2\x9C\x93 ?\xC3", 40);
    return 0;
}
