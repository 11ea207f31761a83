#pragma once
// The bot: it plays the game scene the way a player who never stops would, for the headless runner
// and for `dicelane --bot`, and it does so only as a person can, through pointer events on the
// screen: it taps buttons at their rectangles on the screen and its dice hand (BotThrower, on the
// same object) strokes the play area.
//
// At the start screen it waits a moment; if the upgrade button shows its "affordable" tip it opens
// the upgrade items, taps the buy button of the cheapest item its coins cover until none is left,
// and closes them; then its first stroke starts play. In play it throws each die at the enemy
// nearest the defeat line. On a result screen it waits a moment and taps the plain claim, and the
// game brings the start screen back with the next level. An ad over the screen it closes after
// AdDelay with its close button; it never watches a video. After a won boss level comes the lucky
// round: the bot strokes the lucky die onto a cell of the floor it picks at random, as many times as
// the round gives it throws, and taps the round's button to go on. A level still running after
// MaxLevelSeconds is given up with the play screen's home button. It keeps one line of figures per
// level it saw to its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/sound/SoundEffect.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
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
    int32_t Try = 1;         // 1 at the first try of this level, 2 after one loss or give-up, ...
    int32_t BossBlood = 0;   // a boss level: the boss's full blood
    int32_t BloodLeft = 0;   // a boss level: the boss's blood at the end (0 when it was brought down)
    int32_t ChestCoins = 0;  // a chest level: what the chest paid
    std::string Note;        // what a player would want to know about the level
    std::string Lucky;       // after a won boss level: how its lucky round came out
    // The sounds played from the level's start screen to the next level's (its coins' included).
    SoundCounts Sounds{};
};

class GameBot : public eng::Component {
public:
    // Makes the bot's object in `scene`.
    static GameBot& Add(eng::Scene& scene);

    float StartDelay = 0.5f;      // seconds at the start screen before it does anything
    float ResultDelay = 1.0f;     // seconds a result screen stays up before the claim is tapped
    float TapGap = 0.45f;         // seconds between taps, so what a tap opened or moved has settled
    float AdDelay = 1.0f;         // real seconds an ad stays up before the bot closes it
    float MaxLevelSeconds = 900;  // a level still running after this long is given up
    bool BuyUpgrades = true;      // spend coins on upgrades at the start screen

    const std::vector<BotLevel>& Levels() const { return levels_; }
    // Room for `count` level records made now, so that a run which knows its length keeps them in
    // one block from the start instead of moving them to a bigger one as it goes. The block is
    // filled once and emptied, so that its pages are the process's from the start too: a long run's
    // resident size then shows the game's memory, not the records coming in.
    void ReserveLevels(size_t count) {
        levels_.resize(count);
        levels_.clear();
    }
    // True until the last level's record is whole: its start screen's sounds, its play's, its
    // result screen's and its coins', counted until the next level's start screen is up.
    bool LastLevelOpen() const { return soundsOpen_; }
    // The most units (both sides) on the lane at once, over the whole run.
    int32_t PeakUnits() const { return peakUnits_; }
    // The dice hand: throws, faces and where the dice came to rest against the marker.
    const BotThrower* Thrower() const { return thrower_; }

    void Update() override;

private:
    enum class Phase { Idle, Waiting, Playing, Result };
    // At the start screen: wait, open the upgrade items, buy, close them, stroke, wait for play.
    enum class StartStep { Wait, Open, Buy, Close, Stroke, Started };

    void AtStartScreen(float dt);
    void AtResultScreen(float dt);
    // In the lucky round: throw at a random cell, then go on; true while the round is on.
    bool AtLuckyRound(float dt);
    // A finger down and up at the middle of the element's rectangle on the screen, delivered in the
    // next frame; false (and nothing tapped) when the element is not shown.
    bool Tap(const eng::GameObject* element);
    // The buy button of the cheapest upgrade item shown whose price the coins cover, or nullptr.
    const eng::GameObject* CheapestAffordableBuy() const;
    void PrepareLevel();
    void BeginLevel();
    void EndLevel(const char* result);
    int32_t UnitsOnLane() const;
    int32_t PlayersMade() const;
    // The sounds played since the level's start screen came up.
    SoundCounts LevelSounds() const;

    std::vector<BotLevel> levels_;
    BotLevel current_;
    Phase phase_ = Phase::Idle;
    StartStep startStep_ = StartStep::Wait;
    float waited_ = 0;
    float adWaited_ = 0;
    double startedAt_ = 0;
    int32_t playersAtStart_ = 0;
    int32_t throwsAtStart_ = 0;
    BotThrower* thrower_ = nullptr;
    int32_t peakUnits_ = 0;
    SoundCounts soundsAtStart_{};
    bool soundsOpen_ = false;
};
