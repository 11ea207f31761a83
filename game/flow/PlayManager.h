#pragma once
// The spine of the game: it owns the game state, sets up a level of each kind, starts play on the
// player's first drag, decides when a level is won or lost, pays the reward and chooses the next
// kind of level. Spawners, fighters, the defeat line and the roll receiver read GameState() every
// frame, through PlayControl, and act only while it is Playing. A plain object made on the first
// Instance() call, which also registers it as PlayControl::Current().
//
// After a won boss level, once its result screen is closed, the lucky round on the bonus floor plays
// before the next level is set up (AfterResult); it may pay coins or make the next level a chest
// level. A kill before it is played loses the round, never the boss level's result.
//
// Levels come in a fixed cycle, two normal levels then a chest level, two normal levels then a
// boss level: winning a normal level with PlayingLv mod 4 = 2 makes the next kind Chest, mod 4 = 0
// Boss, and anything else Normal. Only a won normal level moves the level counter on. A win pays
// RewardCount (150 normal, 175 boss, 5 per chest hit) and a loss 25 coins.
//
// What it guards itself against:
// - A saved kind outside 0–2 plays as Normal (the key is left as it is until a win rewrites it),
//   and a saved level below 1 plays level 1.
// - A win saves coins, level and next kind in one batch, all or nothing, so a kill in between
//   neither pays twice nor skips a level; coin sums stop at the top of the range. A store that
//   cannot write keeps the result in memory (the screens and the next level show it) and saves it
//   later; nothing here claims it saved.
// - Every set-up (Play, PlayChest, PlayBoss, which is also what the home button does) stops a start
//   sequence still running, so a level never starts behind the start screen.
// - OnGameCompleted and OnGameFailed act only while Playing, whoever calls them.
// - Parts of the scene that are missing (the dice thrower, the boss, obstacles, vibration,
//   analytics, and any spawner, registry or panel a reduced scene leaves out) are skipped.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/PlayControl.h"

class DiceThrowControl;
class DicePathTip;

class PlayManager final : public PlayControl {
public:
    // Made on the first call; from then on it is also PlayControl::Current().
    static PlayManager& Instance();

    static constexpr float BonusMaxTime = 45;  // seconds of a chest level
    static constexpr int32_t NormalReward = 150;
    static constexpr int32_t BossReward = 175;
    static constexpr int32_t ChestHitReward = 5;
    static constexpr int32_t FailedReward = 25;

    ::GameState GameState() const override { return gameState_; }
    int32_t RewardCount = 0;
    int32_t PlayingLv() const { return playingLv_; }
    int32_t LeftEnemy() const { return leftEnemy_; }
    // The kind of the level to play next, read from the saved "CurrentGameType" on every call.
    ::GameType GameType() const override;
    // The enemy team's colour: the waves' colour in a normal level, the boss's in a boss level, ""
    // in a chest level.
    std::string EnemyColor() const;
    // The scene's dice thrower and aim preview (through DiceControlInfo), or nullptr.
    DiceThrowControl* DiceControl() const;
    DicePathTip* PathControl() const;
    // Dice the player still holds, the one in hand included (0 without a thrower).
    int32_t LeftDice() const;

    // Sets up normal level `lv` (below 1: level 1).
    void Play(int32_t lv);
    void PlayChest();
    void PlayBoss();
    // Sets up the saved kind of level: Play(saved level), PlayChest() or PlayBoss().
    void PlayBySavedKind();

    void Reset();
    void RecycleAllStickman();
    void InitPlayerControl();
    void InitEnemyControl(int32_t lv);
    void InitChestControl();
    void InitBossControl();

    // The player's first drag: two frames later the level is Playing.
    void OnGameStart() override;
    void OnGameCompleted();
    void OnGameFailed() override;
    // Counts one enemy down; the last one, while Playing, wins the level.
    void DelEnemy() override;
    void OnTouchedChest() override;
    // A result screen has been claimed and closed: after a won boss level the lucky round plays
    // (when the scene has one), then, or at once, the start screen comes back with the next level of
    // the saved kind set up.
    void AfterResult();
    // A boss level was won and its lucky round has not been played yet.
    bool LuckyRoundDue() const { return luckyRoundDue_; }
    // The boss left play with blood left: the level is lost, as if it had reached the line.
    void OnOpponentLost() override { OnGameFailed(); }
    void ReInitPlayerBirthAfterUpgrade() override;

    // Tests move the state and the count directly.
    void SetGameStateForTest(::GameState state) { gameState_ = state; }
    void SetLeftEnemyForTest(int32_t left) { leftEnemy_ = left; }

private:
    PlayManager() = default;
    void GameType(::GameType type);
    eng::Routine GameStartByCor();
    void StopStartSequence();

    ::GameState gameState_ = ::GameState::WaitingToStart;
    int32_t playingLv_ = 0;
    int32_t leftEnemy_ = 0;
    bool luckyRoundDue_ = false;
    eng::RoutineHandle startRoutine_;

    static std::unique_ptr<PlayManager> Mgr;
};
