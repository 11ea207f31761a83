#pragma once
// What the headless runner prints: one line per level the bot saw to its end, the same rows as CSV,
// a hash of the rows (two runs with one seed must print the same), and the summary of the run.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/bot/GameBot.h"

// One kind of level over a run: how often it was won, at the first try too, how long it lasted, and
// what its own opponent left: the boss's blood on a loss, the chest's coins.
struct KindSummary {
    std::string Kind;
    int Played = 0;
    int Won = 0;
    int FirstTries = 0;
    int FirstTryWins = 0;
    double Seconds = 0;
    int BossLosses = 0;
    int64_t BloodLeftOnLoss = 0;
    int64_t BossBloodOnLoss = 0;
    int64_t ChestCoins = 0;
};

struct SimSummary {
    int levels = 0;
    int won = 0;
    std::vector<KindSummary> kinds;  // Normal, Chest, Boss
    std::string stuck;               // why the run stopped early, when a level was tried too often
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    int frames = 0;
    int32_t peakUnits = 0;
    // Frames of play after the first level. Steady: no pool grew in the frame. The others made a
    // unit or a puff the lane had never needed so many of (warm-up, however late it comes).
    int steadyFrames = 0;
    uint64_t steadyAllocations = 0;
    uint64_t mostInOneFrame = 0;
    int framesWithAllocations = 0;
    int growthFrames = 0;
    uint64_t growthAllocations = 0;
    size_t unitsMade = 0;  // every unit object ever made (the pools' size)
    size_t puffsMade = 0;
    // The bot's dice: throws, results by face ([1]..[6]; [0] anything else), and the mean distance
    // on the lane from the landing marker at each release to where that die came to rest.
    int throws = 0;
    int results = 0;
    int faces[7] = {};
    double markerToRest = 0;
};

namespace SimReport {

// "level 3  Normal  Won  62.4 s  enemies 25/25  players 31  throws 9  coins 475"
std::string Line(const BotLevel& level);
// "lucky round after level 5: A 4: +200 coins (group 2, 1 throw)", for a level with a lucky round.
std::string LuckyLine(const BotLevel& level);
// "sounds throw=9 land=9 clash=30 coin=25 win=1 loss=0 tap=1": what the level played, heard or not.
std::string SoundsLine(const BotLevel& level);
void WriteCsv(std::FILE* out, const std::vector<BotLevel>& levels);
// FNV-1a over the rows' figures, as 16 hex digits.
std::string Hash(const std::vector<BotLevel>& levels);
// The levels by kind, in the order Normal, Chest, Boss.
std::vector<KindSummary> Kinds(const std::vector<BotLevel>& levels);
void PrintSummary(std::FILE* out, const SimSummary& s);

}  // namespace SimReport
