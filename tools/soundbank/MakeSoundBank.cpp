// Makes the game's sound effects once, at build time, into the sound bank the window reads at start
// (dicelane-make-sound-bank OUT.clips), so that no launch pays for making them.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/BuiltFile.h"
#include "game/sound/SoundBank.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dicelane-make-sound-bank OUT.clips\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string why;
    if (!eng::BuiltFile::Write(out, SoundBank::Write(SoundBank::Make()), why)) {
        std::fprintf(stderr, "dicelane-make-sound-bank: cannot write %s: %s\n", out.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
