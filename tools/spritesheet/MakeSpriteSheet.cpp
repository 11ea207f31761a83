// Paints the UI sprites once, at build time, into the sheet the game reads at start
// (dicelane-make-sprite-sheet OUT.sheet), so that no launch pays for painting them.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/BuiltFile.h"
#include "game/art/SpriteArt.h"
#include "game/art/SpriteSheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dicelane-make-sprite-sheet OUT.sheet\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string why;
    if (!eng::BuiltFile::Write(out, SpriteSheet::Write(SpriteArt::Paint()), why)) {
        std::fprintf(stderr, "dicelane-make-sprite-sheet: cannot write %s: %s\n", out.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
