#include "game/bot/GameBot.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/bot/BotThrower.h"
#include "game/flow/PlayManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/stickman/PlayerQueueMgr.h"
#include "game/stickman/StickmanCreator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace {

const char* KindName(GameType kind) {
    switch (kind) {
        case GameType::Normal:
            return "Normal";
        case GameType::Chest:
            return "Chest";
        case GameType::Boss:
            return "Boss";
    }
    return "Normal";  // a saved kind out of range is played as a normal level
}

// Chest and boss levels are not in the game yet; any other saved value plays as a normal level.
bool NotBuilt(GameType kind) {
    return kind == GameType::Chest || kind == GameType::Boss;
}

}  // namespace

GameBot& GameBot::Add(eng::Scene& scene) {
    eng::GameObject& o = scene.CreateObject("GameBot");
    auto& thrower = o.AddComponent<BotThrower>();
    // The bot decides when a level starts: after its business at the start screen.
    thrower.StartsLevels = false;
    auto& bot = o.AddComponent<GameBot>();
    bot.thrower_ = &thrower;
    return bot;
}

int32_t GameBot::UnitsOnLane() const {
    int32_t n = 0;
    if (PlayerQueueMgr* p = PlayerQueueMgr::Instance()) n += p->ExistCount();
    if (EnemyQueueMgr* e = EnemyQueueMgr::Instance()) n += e->ExistCount();
    return n;
}

int32_t GameBot::PlayersMade() const {
    StickmanCreator* creator = StickmanCreator::Instance();
    return creator ? static_cast<int32_t>(creator->CreatedCount(StickmanType::Player)) : 0;
}

void GameBot::Update() {
    PlayManager& pm = PlayManager::Instance();
    const float dt = GetScene().GetTime().deltaTime;
    switch (pm.GameState()) {
        case GameState::WaitingToStart:
            AtStartScreen(dt);
            break;
        case GameState::PrePlaying:
            break;
        case GameState::Playing:
            if (phase_ != Phase::Playing) BeginLevel();
            peakUnits_ = std::max(peakUnits_, UnitsOnLane());
            if (GetScene().GetTime().time - startedAt_ > MaxLevelSeconds) {
                EndLevel("GaveUp");
                eng::DevLog::Warn("bot", "level " + std::to_string(current_.Level) + " still running after " +
                                             std::to_string(static_cast<int>(MaxLevelSeconds)) +
                                             " s; setting it up again");
                SetUpNext();
            }
            break;
        case GameState::Completed:
        case GameState::Failed:
            if (phase_ == Phase::Playing) EndLevel(pm.GameState() == GameState::Completed ? "Won" : "Lost");
            if (phase_ == Phase::Result && (waited_ += dt) >= ResultDelay) CloseResult();
            break;
    }
}

void GameBot::AtStartScreen(float dt) {
    if (phase_ != Phase::Waiting) {
        phase_ = Phase::Waiting;
        waited_ = 0;
        startAsked_ = false;
    }
    if ((waited_ += dt) < StartDelay) return;
    // Asked once per level; again if the stroke has not started it within a few seconds.
    if (startAsked_ && waited_ < StartDelay + 5) return;
    // The level the game set up by itself (the first one, on the game's first frame) may be of a
    // kind not built yet; looked at only after the wait, so that set-up has surely happened.
    if (!standIn_ && NotBuilt(PlayManager::Instance().GameType())) {
        SetUpNext();
        return;
    }
    if (BuyUpgrades)
        while (BuyCheapestUpgrade()) {
        }
    PrepareLevel();
    // The first upward stroke starts play, and its die counts among the level's throws.
    throwsAtStart_ = thrower_ ? thrower_->Throws() : 0;
    if (thrower_) {
        thrower_->StartLevel();
    } else {
        PlayManager::Instance().OnGameStart();
    }
    startAsked_ = true;
    waited_ = StartDelay;
}

bool GameBot::BuyCheapestUpgrade() {
    GameUpgrade& up = GameUpgrade::Instance();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int32_t coins = prefs.PlayerCoin();
    // The three upgrades, cheapest first on a tie in this order: spawn count, spawn interval, dice.
    struct Offer {
        int32_t level, cost;
    };
    const Offer offers[3] = {{prefs.BirthCountLevel(), up.GetUpgradeBirthCountCost()},
                             {prefs.BirthTimeLevel(), up.GetUpgradeBirthTimeCost()},
                             {prefs.DiceTimeLevel(), up.GetUpgradeDiceTimeCost()}};
    int best = -1;
    for (int i = 0; i < 3; ++i) {
        const Offer& o = offers[i];
        if (o.level >= GameUpgrade::UpgradeMaxLevel() || coins < o.cost) continue;
        if (best < 0 || o.cost < offers[best].cost) best = i;
    }
    if (best < 0) return false;
    // What an upgrade button does: the new balance and the new level, saved together.
    PlayerPrefsManager::Batch purchase;
    purchase.PlayerCoin(coins - offers[best].cost);
    if (best == 0) purchase.BirthCountLevel(offers[0].level + 1);
    if (best == 1) purchase.BirthTimeLevel(offers[1].level + 1);
    if (best == 2) purchase.DiceTimeLevel(offers[2].level + 1);
    if (!prefs.Save(purchase)) return false;
    PlayManager::Instance().ReInitPlayerBirthAfterUpgrade();
    return true;
}

void GameBot::PrepareLevel() {
    // Everything that takes text is written here, before play, so the frames of play stay free of
    // the bot's own allocations.
    PlayManager& pm = PlayManager::Instance();
    current_ = BotLevel{};
    current_.Level = pm.PlayingLv();
    current_.Kind = KindName(pm.GameType());
    current_.Enemies = pm.LeftEnemy();
    if (standIn_)
        current_.Note = std::string(current_.Kind == "Boss" ? "boss" : "chest") +
                        " levels are not built yet: normal level " + std::to_string(current_.Level) +
                        " played in its place";
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    current_.Upgrades = std::to_string(prefs.BirthCountLevel()) + "/" +
                        std::to_string(prefs.BirthTimeLevel()) + "/" + std::to_string(prefs.DiceTimeLevel());
}

void GameBot::BeginLevel() {
    phase_ = Phase::Playing;
    startedAt_ = GetScene().GetTime().time;
    playersAtStart_ = PlayersMade();
}

void GameBot::EndLevel(const char* result) {
    PlayManager& pm = PlayManager::Instance();
    current_.Result = result;
    current_.Seconds = static_cast<float>(GetScene().GetTime().time - startedAt_);
    current_.EnemiesRemoved = std::clamp(current_.Enemies - pm.LeftEnemy(), 0, current_.Enemies);
    current_.PlayersSpawned = PlayersMade() - playersAtStart_;
    current_.Throws = thrower_ ? std::max(0, thrower_->Throws() - throwsAtStart_) : 0;
    current_.CoinsAfter = PlayerPrefsManager::Instance().PlayerCoin();
    levels_.push_back(current_);
    phase_ = Phase::Result;
    waited_ = 0;
    standIn_ = false;
}

void GameBot::CloseResult() {
    // What the result screen's button does: back to the start screen, next level set up.
    UIManager::HideUI(UITagType::UIFinish);
    UIManager::HideUI(UITagType::UIFailed);
    UIManager::ShowUI(UITagType::UIStart);
    SetUpNext();
}

void GameBot::SetUpNext() {
    PlayManager& pm = PlayManager::Instance();
    standIn_ = NotBuilt(pm.GameType());
    const int32_t level = std::max(1, PlayerPrefsManager::Instance().CurrentLevel());
    pm.Play(level);
    phase_ = Phase::Idle;
}
