// The sound bank, as the window reads it when it installs its sounds (the reader alone: making the
// sounds, what a bad bank falls back to, would be most of each run).
#include <string>

#include "engine/io/TextResources.h"
#include "game/sound/SoundBank.h"
#include "tests/fuzz/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({{SoundBank::File, dl::fuzz::Text(data, size)}});
    if (const auto file = eng::TextResources::Read(SoundBank::File)) {
        std::string error;
        SoundBank::Read(file->text, error);
    }
    return 0;
}
