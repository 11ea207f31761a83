#include "game/flow/PlayManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/DevLog.h"
#include "engine/io/Settings.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyBoss.h"
#include "game/ai/GameLevel.h"
#include "game/ai/PlayerBirth.h"
#include "game/ai/StickmanAi.h"
#include "game/bonus/LuckyRound.h"
#include "game/core/GameReset.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/DiceControlInfo.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/flow/CoroutineMgr.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "game/scene/CloudEffect.h"
#include "game/scene/SceneHelper.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UITagType.h"
#include "game/services/StatsMgr.h"
#include "game/services/VibrateMgr.h"
#include "game/sound/SoundMgr.h"

std::unique_ptr<PlayManager> PlayManager::Mgr;

namespace {

constexpr std::string_view kTag = "play";

// Panels are shown only when the scene has them; a scene without its screens still plays.
void ShowPanel(const char* tag) {
    if (UIPanelRegistry::Has(tag)) UIManager::ShowUI(tag);
}
void HidePanel(const char* tag) {
    if (UIPanelRegistry::Has(tag)) UIManager::HideUI(tag);
}

// The saved level counter as a level to play: 1 when it reads below 1.
int32_t SavedLevel() {
    return std::max(PlayerPrefsManager::Instance().CurrentLevel(), 1);
}

}  // namespace

PlayManager& PlayManager::Instance() {
    if (!Mgr) {
        Mgr.reset(new PlayManager());
        Mgr->Register();
        GameReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

::GameType PlayManager::GameType() const {
    const int32_t saved =
        eng::Settings::Current().GetInt(PrefsKeys::CurrentGameType, PrefsKeys::CurrentGameTypeDefault);
    // A kind the game never writes would start no level at all and lock the game; it plays as a
    // normal level instead, and the next win writes a good kind over it.
    if (saved < static_cast<int32_t>(::GameType::Normal) || saved > static_cast<int32_t>(::GameType::Boss))
        return ::GameType::Normal;
    return static_cast<::GameType>(saved);
}

void PlayManager::GameType(::GameType type) {
    eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(type));
}

std::string PlayManager::EnemyColor() const {
    switch (GameType()) {
        case ::GameType::Normal:
            if (EnemyBirth* birth = EnemyBirth::Instance()) return birth->EnemyColor();
            break;
        case ::GameType::Boss:
            if (EnemyBoss* boss = EnemyBoss::Instance()) return boss->EnemyColor();
            break;
        case ::GameType::Chest:
            break;
    }
    return {};
}

void PlayManager::StopStartSequence() {
    if (!startRoutine_) return;
    if (CoroutineMgr* cor = CoroutineMgr::Instance()) cor->StopCoroutine(startRoutine_);
    startRoutine_ = {};
}

void PlayManager::Play(int32_t lv) {
    lv = std::max(lv, 1);
    StopStartSequence();
    gameState_ = ::GameState::WaitingToStart;
    Reset();
    InitPlayerControl();
    // After the reset: hiding the last level's enemies counts the enemies left down.
    InitEnemyControl(lv);
    playingLv_ = lv;
    if (GameType() == ::GameType::Normal) StatsMgr::Instance().LevelEnter(lv);
    StickmanAi::Play();
    CloudEffect::EffectEnable(true);
    if (ObstacleSceneMgr* obstacles = ObstacleSceneMgr::Instance()) {
        // Odd levels hide the layouts themselves: after a restart nothing before them has.
        if (lv % 2 == 0 && obstacles->SceneCount() > 0)
            obstacles->ShowScene(((lv - 1) / 2) % obstacles->SceneCount());
        else
            obstacles->HideAll();
    }
    RewardCount = NormalReward;
}

void PlayManager::PlayChest() {
    StopStartSequence();
    gameState_ = ::GameState::WaitingToStart;
    Reset();
    InitPlayerControl();
    InitChestControl();
    StickmanAi::Play();
    CloudEffect::EffectEnable(true);
    if (ObstacleSceneMgr* obstacles = ObstacleSceneMgr::Instance()) obstacles->HideAll();
    RewardCount = 0;
}

void PlayManager::PlayBoss() {
    StopStartSequence();
    gameState_ = ::GameState::WaitingToStart;
    Reset();
    InitPlayerControl();
    InitBossControl();
    StickmanAi::Play();
    CloudEffect::EffectEnable(true);
    if (ObstacleSceneMgr* obstacles = ObstacleSceneMgr::Instance()) obstacles->HideAll();
    RewardCount = BossReward;
}

void PlayManager::PlayBySavedKind() {
    switch (GameType()) {
        case ::GameType::Chest:
            PlayChest();
            break;
        case ::GameType::Boss:
            PlayBoss();
            break;
        case ::GameType::Normal:
            Play(SavedLevel());
            break;
    }
}

DiceThrowControl* PlayManager::DiceControl() const {
    DiceControlInfo* info = DiceControlInfo::Instance();
    return info ? info->DTControl() : nullptr;
}

DicePathTip* PlayManager::PathControl() const {
    DiceControlInfo* info = DiceControlInfo::Instance();
    return info ? info->PSControl() : nullptr;
}

int32_t PlayManager::LeftDice() const {
    const DiceThrowControl* dice = DiceControl();
    return dice ? dice->CachedTotalDice() : 0;
}

void PlayManager::Reset() {
    RecycleAllStickman();
    if (DicePathTip* path = PathControl()) path->Stop();
}

void PlayManager::RecycleAllStickman() {
    CloudEffect::EffectEnable(false);
    StickmanCreator* creator = StickmanCreator::Instance();
    if (!creator) return;
    // Every unit ever made is listed, parked or not; only those in play are hidden (and counted
    // off by their registries).
    const std::vector<StickmanInfo*>& infos = creator->StickmanInfos();
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i] && infos[i]->IsUsing) infos[i]->Hide();
}

void PlayManager::InitPlayerControl() {
    if (PlayerBirth* birth = PlayerBirth::Instance()) birth->InitBirthState();
    if (DiceThrowControl* dice = DiceControl()) {
        dice->Init();
        // No dice are earned before play starts.
        dice->EnableUpdate = false;
    }
}

void PlayManager::InitEnemyControl(int32_t lv) {
    if (SceneHelper* helper = SceneHelper::Instance) {
        helper->SetEnemyState(true);
        helper->SetChestState(false);
    }
    if (EnemyBoss* boss = EnemyBoss::Instance()) boss->Hide();
    if (EnemyBirth* birth = EnemyBirth::Instance()) {
        birth->LevelId(lv);
        leftEnemy_ = birth->EnemyCount();
    } else {
        leftEnemy_ = GameLevel::Instance().GetLevelInfoByIndex(lv).EnemyCount;
    }
}

void PlayManager::InitChestControl() {
    if (SceneHelper* helper = SceneHelper::Instance) {
        helper->SetChestState(false);
        helper->SetEnemyState(false);
        helper->SetChestState(true);
    }
    if (EnemyBoss* boss = EnemyBoss::Instance()) boss->Hide();
}

void PlayManager::InitBossControl() {
    if (SceneHelper* helper = SceneHelper::Instance) {
        helper->SetChestState(false);
        helper->SetEnemyState(false);
    }
    if (EnemyBoss* boss = EnemyBoss::Instance()) boss->Show();
    // The boss is the one enemy: its death by blood wins the level.
    leftEnemy_ = 1;
}

void PlayManager::OnGameStart() {
    if (gameState_ != ::GameState::WaitingToStart) return;
    CoroutineMgr* cor = CoroutineMgr::Instance();
    if (!cor) {
        // Without the step runner the sequence cannot wait its two frames; starting at once is
        // better than a level that never starts.
        eng::DevLog::Error(kTag, "no CoroutineMgr in the scene; play starts without the start sequence");
        gameState_ = ::GameState::PrePlaying;
        HidePanel(UITagType::UIStart);
        ShowPanel(UITagType::UIPlay);
        gameState_ = ::GameState::Playing;
        return;
    }
    startRoutine_ = cor->PlayCor([this] { return GameStartByCor(); });
}

eng::Routine PlayManager::GameStartByCor() {
    gameState_ = ::GameState::PrePlaying;
    HidePanel(UITagType::UIStart);
    ShowPanel(UITagType::UIPlay);
    co_yield nullptr;
    if (DiceThrowControl* dice = DiceControl()) dice->EnableUpdate = true;
    co_yield nullptr;
    gameState_ = ::GameState::Playing;
    startRoutine_ = {};
}

// A win, in this order: the state, everything on the field stopped (units, spawner, dice), then
// the result saved (coins, level, next kind), and only then the screens: the won screen reads the
// saved coins and the level the next set-up will play.
void PlayManager::OnGameCompleted() {
    if (gameState_ != ::GameState::Playing) return;
    gameState_ = ::GameState::Completed;
    StickmanAi::Stop();
    PlayerBirth* birth = PlayerBirth::Instance();
    if (birth) birth->CheerUp();
    if (DiceThrowControl* dice = DiceControl()) dice->Stop();
    if (birth) birth->Stop();

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const ::GameType kind = GameType();
    PlayerPrefsManager::Batch result;
    result.PlayerCoin(PlayerPrefsManager::CoinSum(prefs.PlayerCoin(), RewardCount));
    ::GameType next = ::GameType::Normal;
    if (kind == ::GameType::Normal) {
        const int32_t level = SavedLevel();
        StatsMgr::Instance().LevelPass(level);
        result.CurrentLevel(level < std::numeric_limits<int32_t>::max() ? level + 1 : level);
        if (playingLv_ % 4 == 2)
            next = ::GameType::Chest;
        else if (playingLv_ % 4 == 0)
            next = ::GameType::Boss;
    }
    result.Int(PrefsKeys::CurrentGameType, static_cast<int32_t>(next));
    luckyRoundDue_ = kind == ::GameType::Boss;
    // All or nothing on disk. A store that cannot write now keeps the result in memory, so the
    // screens and the next set-up show it, and saves it when it can; until then the player is told
    // progress is not being saved, and the dev log says which result waits.
    if (!prefs.Save(result))
        eng::DevLog::Warn(kTag, "the win of level " + std::to_string(playingLv_) +
                                    " is not saved yet; the game holds it and the store retries");

    HidePanel(UITagType::UIPlay);
    ShowPanel(UITagType::UIFinish);
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Win);
}

// A loss, in this order: the reward and its coins, the state, the screens, and then the field is
// stopped (spawner, units, the enemies cheer, dice, the spawner's units idle) behind the failed
// screen.
void PlayManager::OnGameFailed() {
    if (gameState_ != ::GameState::Playing) return;
    RewardCount = FailedReward;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (!prefs.PlayerCoin(PlayerPrefsManager::CoinSum(prefs.PlayerCoin(), FailedReward)))
        eng::DevLog::Warn(kTag, "the coins of the loss of level " + std::to_string(playingLv_) +
                                    " are not saved yet; the game holds them and the store retries");
    gameState_ = ::GameState::Failed;
    StatsMgr::Instance().LevelFailed(playingLv_);
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Loss);
    HidePanel(UITagType::UIPlay);
    ShowPanel(UITagType::UIFailed);
    PlayerBirth* birth = PlayerBirth::Instance();
    if (birth) birth->Stop();
    StickmanAi::Stop();
    if (EnemyBirth* enemies = EnemyBirth::Instance()) enemies->CheerUp();
    if (DiceThrowControl* dice = DiceControl()) dice->Stop();
    if (birth) birth->Idle();
}

void PlayManager::DelEnemy() {
    const int32_t before = leftEnemy_;
    if (leftEnemy_ > std::numeric_limits<int32_t>::min()) leftEnemy_ -= 1;
    if (before == 1 && gameState_ == ::GameState::Playing) OnGameCompleted();
}

void PlayManager::AfterResult() {
    auto next = [] {
        ShowPanel(UITagType::UIStart);
        PlayManager::Instance().PlayBySavedKind();
    };
    LuckyRound* round = LuckyRound::Instance();
    if (luckyRoundDue_ && round) {
        luckyRoundDue_ = false;
        // The round may change the saved kind (a chest level won), so the next level waits for it.
        round->Begin(next);
        return;
    }
    luckyRoundDue_ = false;
    next();
}

void PlayManager::OnTouchedChest() {
    RewardCount = PlayerPrefsManager::CoinSum(RewardCount, ChestHitReward);
}

void PlayManager::ReInitPlayerBirthAfterUpgrade() {
    if (PlayerBirth* birth = PlayerBirth::Instance()) birth->InitBirthState();
    if (DiceThrowControl* dice = DiceControl()) dice->UpdateDiceTime();
}
