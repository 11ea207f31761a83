#pragma once
// The game's own events, told to the second analytics service: "Start" once per installation, and
// "Level" with one parameter whose key says what happened to the normal level whose number it
// carries: "enter" (every start, replays too), "1st_enter" (the first start of a level higher than
// any before), "pass" (won) and "fail" (any level lost, with the last normal level started).
// Chest and boss levels send no "enter" or "pass": the play controller calls only for normal ones.
// A plain object made on the first Instance() call; it holds no scene state.

#include <memory>
#include <string>

#include "game/services/StatsPrefs.h"

class StatsMgr {
public:
    static StatsMgr& Instance();

    const std::string STATS_API_KEY;  // from the build's settings

    // Configures and starts the SDK, then sends the first-start event.
    void StatsInit();
    void PlayerStartGame();
    void LevelEnter(int32_t level);
    void LevelPass(int32_t level);
    void LevelFailed(int32_t level);

private:
    StatsMgr();
    // One event: without parameters when `eventParam` is empty, else with exactly eventParam → param.
    void AddEvent(const std::string& eventId, const std::string& eventParam, const std::string& param);

    std::unique_ptr<StatsPrefs> prefs_;

    static std::unique_ptr<StatsMgr> Mgr;
};
