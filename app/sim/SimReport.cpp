/*
 * Formats the bot's finished levels as terminal lines, CSV and a hash, and adds them up by kind
 * for the summary. Line, LuckyLine and SoundsLine each turn one row into text without a newline,
 * while WriteCsv, Hash and Kinds walk all rows in the order given. PrintSummary prints a
 * SimSummary that the caller has already filled, with a list such as Kinds returns in its `kinds`.
 * Nothing is kept between calls, and the streams stay open and belong to the caller. Each output
 * names its fields itself, so a new figure in BotLevel appears only where it is added.
 */
#include "app/sim/SimReport.h"

#include <cinttypes>

namespace SimReport {

namespace {

// Seconds to a tenth, as the lines print them, so the hash sees what the reader sees.
std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// Quotes a field only when it holds a comma, a quote or a newline, and doubles the quotes inside
// it: `a "b", c` becomes `"a ""b"", c"`. Other text passes unchanged.
std::string Csv(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

// The fixed part has padded columns so that lines stay aligned under each other; what only some
// levels have is added behind it.
std::string Line(const BotLevel& l) {
    char text[256];
    // snprintf cuts the text at 255 characters rather than overrun the buffer. The parts added
    // below go to a std::string and have no such limit.
    std::snprintf(
        text, sizeof text,
        "level %-4d %-6s %-6s %7s s  enemies %4d/%-4d  players %5d  throws %4d  coins %-7d upgrades %s",
        l.Level, l.Kind.c_str(), l.Result.c_str(), Seconds(l.Seconds).c_str(), l.EnemiesRemoved, l.Enemies,
        l.PlayersSpawned, l.Throws, l.CoinsAfter, l.Upgrades.c_str());
    std::string line = text;
    // A first try is left unmarked, so "try 2" stands out as a level played again.
    if (l.Try > 1) line += "  try " + std::to_string(l.Try);
    if (l.Kind == "Boss")
        line += "  boss blood " + std::to_string(l.BloodLeft) + "/" + std::to_string(l.BossBlood);
    if (l.Kind == "Chest") line += "  chest paid " + std::to_string(l.ChestCoins);
    if (!l.Note.empty()) line += "  (" + l.Note + ")";
    return line;
}

std::string LuckyLine(const BotLevel& l) { return "lucky round after level " + std::to_string(l.Level) + ": " + l.Lucky; }
std::string SoundsLine(const BotLevel& l) {
    std::string line = "sounds";
    // The index serves as both the enum value and the place in `Sounds`, so the sound effects have
    // to be numbered from 0 without gaps.
    for (size_t i = 0; i < kSoundEffects; ++i)
        line += std::string(" ") + SoundEffectName(static_cast<SoundEffect>(i)) + "=" + std::to_string(l.Sounds[i]);
    return line;
}

// Writes the heading even when there are no rows. The heading, the format and the arguments are
// three lists in one order, so a column has to be added at the same place in each. Enemies come
// before enemies removed here, the reverse of Line's "25/25".
void WriteCsv(std::FILE* out, const std::vector<BotLevel>& levels) {
    std::fprintf(out,
                 "level,kind,result,seconds,enemies,enemies_removed,players_spawned,throws,coins_after,"
                 "upgrades,try,boss_blood,blood_left,chest_coins,note,lucky\n");
    // Only the note and the lucky text go through Csv; kind, result and upgrades are written as
    // they are and must not contain commas, quotes or newlines.
    for (const BotLevel& l : levels)
        std::fprintf(out, "%d,%s,%s,%s,%d,%d,%d,%d,%d,%s,%d,%d,%d,%d,%s,%s\n", l.Level, l.Kind.c_str(),
                     l.Result.c_str(), Seconds(l.Seconds).c_str(), l.Enemies, l.EnemiesRemoved,
                     l.PlayersSpawned, l.Throws, l.CoinsAfter, l.Upgrades.c_str(), l.Try, l.BossBlood,
                     l.BloodLeft, l.ChestCoins, Csv(l.Note).c_str(), Csv(l.Lucky).c_str());
}

// Changing the order of the fields or adding one changes the hash of every run with rows, so
// hashes compare only between builds that mix alike. The note and the boss's full blood are not
// mixed in, so a difference in those alone does not show.
std::string Hash(const std::vector<BotLevel>& levels) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        // Bytes are read as unsigned: a negative char would be widened with its sign and flip the
        // upper bits of `h` as well.
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Ends each field with a byte that UTF-8 text never contains, so the fields "1", "23" and
        // "12", "3" do not run together into the same input.
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    for (const BotLevel& l : levels) {
        mix(std::to_string(l.Level));
        mix(l.Kind);
        mix(l.Result);
        mix(Seconds(l.Seconds));
        mix(std::to_string(l.Enemies));
        mix(std::to_string(l.EnemiesRemoved));
        mix(std::to_string(l.PlayersSpawned));
        mix(std::to_string(l.Throws));
        mix(std::to_string(l.CoinsAfter));
        mix(l.Upgrades);
        mix(std::to_string(l.Try));
        mix(std::to_string(l.BloodLeft));
        mix(std::to_string(l.ChestCoins));
        // A level without a lucky round adds nothing, not even the end mark.
        if (!l.Lucky.empty()) mix(l.Lucky);
    }
    char text[24];
    // Padded with zeros so that the hash has 16 digits even when the number is small.
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

std::vector<KindSummary> Kinds(const std::vector<BotLevel>& levels) {
    // These names are matched against BotLevel::Kind letter for letter; a level of another kind is
    // counted nowhere. All three entries are returned even when nothing of a kind was played.
    std::vector<KindSummary> kinds = {{"Normal"}, {"Chest"}, {"Boss"}};
    for (const BotLevel& l : levels) {
        for (KindSummary& k : kinds) {
            if (k.Kind != l.Kind) continue;
            const bool won = l.Result == "Won";
            ++k.Played;
            k.Won += won;
            k.FirstTries += l.Try == 1;
            // Counted apart from `Won`, so that the first-try rate is divided by first tries and
            // not by all plays: levels won at tries 1, 1 and 3 give 2 of 2.
            k.FirstTryWins += l.Try == 1 && won;
            k.Seconds += l.Seconds;
            // Any result but "Won" counts as a loss. Sums are kept here and divided when printed:
            // losses with 12 and 8 of 40 blood left give 20 and 80, printed as 10.0 of 40.0.
            if (l.Kind == "Boss" && !won) {
                ++k.BossLosses;
                k.BloodLeftOnLoss += l.BloodLeft;
                k.BossBloodOnLoss += l.BossBlood;
            }
            k.ChestCoins += l.ChestCoins;
        }
    }
    return kinds;
}

// Each average is guarded against a count of zero, so a run that ended before any level still
// prints a whole summary.
void PrintSummary(std::FILE* out, const SimSummary& s) {
    std::fprintf(out, "  levels %d, won %d, win rate %.1f %%\n", s.levels, s.won,
                 s.levels ? 100.0 * s.won / s.levels : 0.0);
    for (const KindSummary& k : s.kinds) {
        // Leaves out kinds never played, which also makes the divisions by `Played` below valid.
        if (k.Played == 0) continue;
        std::fprintf(out, "  %-6s %4d played, won %4d (%.1f %%), at the first try %.1f %%, %.1f s on average",
                     k.Kind.c_str(), k.Played, k.Won, 100.0 * k.Won / k.Played,
                     k.FirstTries ? 100.0 * k.FirstTryWins / k.FirstTries : 0.0, k.Seconds / k.Played);
        if (k.Kind == "Boss") {
            // The sums are whole numbers, so they are cast before dividing; otherwise 25 blood
            // over 2 losses would print as 12.0 and not 12.5.
            if (k.BossLosses)
                std::fprintf(out, "; on a loss the boss kept %.1f of %.1f blood on average",
                             static_cast<double>(k.BloodLeftOnLoss) / k.BossLosses,
                             static_cast<double>(k.BossBloodOnLoss) / k.BossLosses);
            else
                std::fprintf(out, "; no boss lost");
        }
        if (k.Kind == "Chest")
            std::fprintf(out, "; the chest paid %.1f coins on average",
                         static_cast<double>(k.ChestCoins) / k.Played);
        std::fprintf(out, "\n");
    }
    if (!s.stuck.empty()) std::fprintf(out, "  %s\n", s.stuck.c_str());
    std::fprintf(out, "  peak units on the lane %d\n", s.peakUnits);
    std::fprintf(out, "  dice thrown %d, at rest %d, faces 1:%d 2:%d 3:%d 4:%d 5:%d 6:%d", s.throws,
                 s.results, s.faces[1], s.faces[2], s.faces[3], s.faces[4], s.faces[5], s.faces[6]);
    // Index 0 collects results that are no face from 1 to 6, and shows only when there were some.
    if (s.faces[0]) std::fprintf(out, " other:%d", s.faces[0]);
    if (s.results > 0)
        std::fprintf(out, "; landing marker to resting point %.2f units on average\n", s.markerToRest);
    else
        std::fprintf(out, "\n");
    // Steady frames are averaged apart from the frames in which a pool grew, so that pool growth,
    // reported below, does not blur the figure for ordinary play.
    if (s.steadyFrames > 0)
        std::fprintf(out,
                     "  heap allocations per frame after warm-up %.3f (%" PRIu64
                     " in %d frames of steady play; %d "
                     "frames with any, at most %" PRIu64 " in one)\n",
                     static_cast<double>(s.steadyAllocations) / s.steadyFrames, s.steadyAllocations,
                     s.steadyFrames, s.framesWithAllocations, s.mostInOneFrame);
    else
        std::fprintf(out, "  heap allocations per frame after warm-up: no frames after warm-up\n");
    std::fprintf(out,
                 "  pools grew in %d later frames (%" PRIu64
                 " allocations); %zu units and %zu puffs made in all\n",
                 s.growthFrames, s.growthAllocations, s.unitsMade, s.puffsMade);
    std::fprintf(out,
                 "  simulated %.1f s in %.3f s wall (%d frames): %.0f simulated seconds per wall second\n",
                 s.simulatedSeconds, s.wallSeconds, s.frames,
                 s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0.0);
}

}  // namespace SimReport
