// Makes the game's sound effects once, at build time, into the sound bank the window reads at start
// (dicelane-make-sound-bank OUT.clips), so that no launch pays for making them.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/WholeFile.h"
#include "game/sound/SoundBank.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dicelane-make-sound-bank OUT.clips\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    // Whole or not at all, so a build stopped half way leaves no torn file.
    const eng::WriteResult written = eng::WriteWholeFile(out, SoundBank::Write(SoundBank::Make()), true);
    if (written.outcome == eng::WriteOutcome::Failed) {
        std::fprintf(stderr, "dicelane-make-sound-bank: cannot write %s: %s\n", out.c_str(), written.why.c_str());
        return 1;
    }
    // A file left as it was still counts as made now: the build compares it with the tool.
    if (written.outcome == eng::WriteOutcome::Unchanged)
        std::filesystem::last_write_time(out, std::filesystem::file_time_type::clock::now(), ec);
    return 0;
}
