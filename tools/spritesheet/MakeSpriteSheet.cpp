// Paints the UI sprites once, at build time, into the sheet the game reads at start
// (dicelane-make-sprite-sheet OUT.sheet), so that no launch pays for painting them.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/art/SpriteArt.h"
#include "game/art/SpriteSheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dicelane-make-sprite-sheet OUT.sheet\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string bytes = SpriteSheet::Write(SpriteArt::Paint());
    // Written beside and renamed into place, so a build stopped half way leaves no torn sheet.
    std::filesystem::path part = out;
    part += ".part";
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "dicelane-make-sprite-sheet: cannot write %s\n", part.c_str());
            return 1;
        }
    }
    std::filesystem::rename(part, out, ec);
    if (ec) {
        std::fprintf(stderr, "dicelane-make-sprite-sheet: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
