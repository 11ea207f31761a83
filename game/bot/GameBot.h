#pragma once
// The bot: it plays the game scene the way a player who never stops would, for the headless runner
// and for `dicelane --bot`. Its dice hand (BotThrower, on the same object) plays as a person does,
// only through pointer events: at the start screen the bot waits a moment, then its first stroke
// starts play; in play it throws each die at the enemy nearest the defeat line. It reads the
// result, closes the result screen as its button would and sets up the next level of the saved
// kind. At the start screen it buys what upgrades its coins afford, the cheapest first, as the
// upgrade buttons would. It keeps one line of figures per level it saw to its end.
//
// Chest and boss levels are not in the game yet: where the saved kind asks for one, the bot sets
// up the current normal level in its place and says so in that level's note. A level still running
// after MaxLevelSeconds is given up and set up again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Scene;
}
class BotThrower;

// One level the bot saw to its end.
struct BotLevel {
    int32_t Level = 0;    // the normal level's number
    std::string Kind;     // the saved kind it was set up for: "Normal", "Chest" or "Boss"
    std::string Result;   // "Won", "Lost" or "GaveUp"
    float Seconds = 0;    // game seconds from the start of play to the result
    int32_t Enemies = 0;  // enemy units the level holds
    int32_t EnemiesRemoved = 0;
    int32_t PlayersSpawned = 0;
    int32_t Throws = 0;      // dice the bot threw in the level
    int32_t CoinsAfter = 0;  // the saved balance once the result was paid
    std::string Upgrades;    // the levels played with: spawn count/spawn interval/dice interval, "2/1/1"
    std::string Note;        // what the bot did that a player could not
};

class GameBot : public eng::Component {
public:
    // Makes the bot's object in `scene`.
    static GameBot& Add(eng::Scene& scene);

    float StartDelay = 0.5f;      // seconds at the start screen before play begins
    float ResultDelay = 1.0f;     // seconds the result screen stays up before it is closed
    float MaxLevelSeconds = 900;  // a level still running after this long is given up
    bool BuyUpgrades = true;      // spend coins on upgrades at the start screen

    const std::vector<BotLevel>& Levels() const { return levels_; }
    // The most units (both sides) on the lane at once, over the whole run.
    int32_t PeakUnits() const { return peakUnits_; }
    // The dice hand: throws, faces and where the dice came to rest against the marker.
    const BotThrower* Thrower() const { return thrower_; }

    void Update() override;

private:
    enum class Phase { Idle, Waiting, Playing, Result };

    void AtStartScreen(float dt);
    // Buys one upgrade if the coins cover one; false when none was bought.
    bool BuyCheapestUpgrade();
    void PrepareLevel();
    void BeginLevel();
    void EndLevel(const char* result);
    void CloseResult();
    // Sets up the level the saved kind asks for, a normal one in place of a kind not yet built.
    void SetUpNext();
    int32_t UnitsOnLane() const;
    int32_t PlayersMade() const;

    std::vector<BotLevel> levels_;
    BotLevel current_;
    Phase phase_ = Phase::Idle;
    float waited_ = 0;
    double startedAt_ = 0;
    int32_t playersAtStart_ = 0;
    int32_t throwsAtStart_ = 0;
    bool standIn_ = false;  // the level set up is a normal one in place of another kind
    bool startAsked_ = false;  // the dice hand was asked for the stroke that starts this level
    BotThrower* thrower_ = nullptr;
    int32_t peakUnits_ = 0;
};
