#pragma once
// The bot: it plays the game scene the way a player who never stops would, for the headless runner
// and for `dicelane --bot`. It waits at the start screen, starts play, lets the level be fought,
// reads the result, closes the result screen and sets up the next level of the saved kind, and
// keeps one line of figures per level it saw to its end.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Scene;
}

// One level the bot saw to its end.
struct BotLevel {
    int32_t Level = 0;         // the normal level's number (a chest or boss level: the last one set up)
    std::string Kind;          // "Normal", "Chest" or "Boss": the saved kind it was set up as
    std::string Result;        // "Won", "Lost" or "GaveUp" (still running after MaxLevelSeconds)
    float Seconds = 0;         // game seconds from the start of play to the result
    int32_t Enemies = 0;       // enemy units the level holds
    int32_t EnemiesRemoved = 0;
    int32_t PlayersSpawned = 0;
    int32_t CoinsAfter = 0;    // the saved balance once the result was paid
    std::string Note;          // anything the bot did differently from a player
};

class GameBot : public eng::Component {
public:
    // Makes the bot's object in `scene`.
    static GameBot& Add(eng::Scene& scene);

    float StartDelay = 0.5f;      // seconds at the start screen before play begins
    float ResultDelay = 1.0f;     // seconds the result screen stays up before it is closed
    float MaxLevelSeconds = 900;  // a level still running after this long is given up

    const std::vector<BotLevel>& Levels() const { return levels_; }
    int32_t PeakUnits() const { return peakUnits_; }

    void Update() override;

private:
    std::vector<BotLevel> levels_;
    int32_t peakUnits_ = 0;
};
