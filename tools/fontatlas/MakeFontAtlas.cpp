// Bakes the game's font once, at build time, into the file the game reads at start
// (dicelane-make-font-atlas IN.ttf OUT.font), so that no launch pays for baking it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/BuiltFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: dicelane-make-font-atlas IN.ttf OUT.font\n", stderr);
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::ifstream ttfFile(in, std::ios::binary);
    const std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(ttfFile)),
                                   std::istreambuf_iterator<char>());
    if (!ttfFile.good() && !ttfFile.eof()) {
        std::fprintf(stderr, "dicelane-make-font-atlas: cannot read %s\n", in.c_str());
        return 1;
    }
    const std::shared_ptr<const eng::Font> font =
        eng::Font::Bake(ttf, in.string(), eng::Font::kDefaultBakedSize);
    if (!font) {
        std::fprintf(stderr, "dicelane-make-font-atlas: %s is not a font that can be baked\n", in.c_str());
        return 1;
    }
    std::string why;
    if (!eng::BuiltFile::Write(out, eng::FontFile::Write(*font), why)) {
        std::fprintf(stderr, "dicelane-make-font-atlas: cannot write %s: %s\n", out.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
