#include "game/bot/GameBot.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/EnemyBoss.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/ai/StickmanAiBoss.h"
#include "game/bonus/LuckyRound.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotThrower.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/progress/UpgradeBase.h"
#include "game/services/SimulatedAdsView.h"
#include "game/sound/SoundMgr.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/UIPlay.h"
#include "game/ui/screens/UIResultBase.h"
#include "game/ui/screens/UIStart.h"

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

// The boss's fighter, or nullptr outside a scene with a boss.
const StickmanAiBoss* BossFighter() {
    const EnemyBoss* boss = EnemyBoss::Instance();
    return boss && boss->BossInfo ? boss->BossInfo->GetComponent<StickmanAiBoss>() : nullptr;
}

// The screen of `tag` while it is shown, or nullptr.
template <class T>
T* Shown(const char* tag) {
    if (!UIManager::IsUIActiveByTag(tag)) return nullptr;
    auto it = UIManager::UIs.find(tag);
    return it != UIManager::UIs.end() ? dynamic_cast<T*>(it->second.get()) : nullptr;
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

SoundCounts GameBot::LevelSounds() const {
    const SoundMgr* sound = SoundMgr::Instance();
    SoundCounts counts = sound ? sound->Played() : SoundCounts{};
    for (size_t i = 0; i < counts.size(); ++i) counts[i] -= soundsAtStart_[i];
    return counts;
}

bool GameBot::Tap(const eng::GameObject* element) {
    if (!element || !element->ActiveInHierarchy()) return false;
    const eng::RectTransform* rect = element->GetComponent<eng::RectTransform>();
    if (!rect) return false;
    const eng::Vec2 at = rect->ScreenRect().Center();
    BotFinger& finger = GetScene().System<BotFinger>();
    finger.TouchPixel(eng::PointerPhase::Down, at);
    finger.TouchPixel(eng::PointerPhase::Up, at);
    return true;
}

void GameBot::Update() {
    PlayManager& pm = PlayManager::Instance();
    const float dt = GetScene().GetTime().deltaTime;
    if (soundsOpen_) levels_.back().Sounds = LevelSounds();
    // An ad over the screen is looked at a moment and closed, as a player would.
    if (const SimulatedAdsView* ads = SimulatedAdsView::Instance(); ads && ads->ShownClose()) {
        if ((adWaited_ += GetScene().GetTime().unscaledDeltaTime) >= AdDelay) {
            Tap(ads->ShownClose());
            adWaited_ = 0;
        }
        return;
    }
    adWaited_ = 0;
    if (AtLuckyRound(dt)) return;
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
                // What a player who has had enough does: home, and the level is set up afresh.
                const UIPlay* play = Shown<UIPlay>(UITagType::UIPlay);
                if (play && Tap(play->HomtBtn)) {
                    EndLevel("GaveUp");
                    eng::DevLog::Warn("bot", "level " + std::to_string(current_.Level) + " still running after " +
                                                 std::to_string(static_cast<int>(MaxLevelSeconds)) +
                                                 " s; home, and it is set up again");
                    phase_ = Phase::Idle;
                }
            }
            break;
        case GameState::Completed:
        case GameState::Failed:
            if (phase_ == Phase::Playing) EndLevel(pm.GameState() == GameState::Completed ? "Won" : "Lost");
            if (phase_ == Phase::Result) AtResultScreen(dt);
            break;
    }
}

void GameBot::AtStartScreen(float dt) {
    if (phase_ != Phase::Waiting) {
        // A level's record closes when the next start screen comes up, its coins all in.
        if (soundsOpen_) levels_.back().Sounds = LevelSounds();
        soundsOpen_ = false;
        const SoundMgr* sound = SoundMgr::Instance();
        soundsAtStart_ = sound ? sound->Played() : SoundCounts{};
        phase_ = Phase::Waiting;
        startStep_ = StartStep::Wait;
        waited_ = 0;
    }
    waited_ += dt;
    const UIStart* start = Shown<UIStart>(UITagType::UIStart);
    if (!start) return;
    switch (startStep_) {
        case StartStep::Wait:
            if (waited_ < StartDelay) return;
            // The red tip on the upgrade button says something is affordable.
            startStep_ = BuyUpgrades && start->Upgrade->ActiveInHierarchy() && start->UpgradeTip->ActiveInHierarchy()
                             ? StartStep::Open
                             : StartStep::Stroke;
            return;
        case StartStep::Open:
            if (!start->InShowingUpgrade) Tap(start->Upgrade);
            startStep_ = StartStep::Buy;
            waited_ = 0;
            return;
        case StartStep::Buy:
            if (waited_ < TapGap) return;
            waited_ = 0;
            if (!Tap(CheapestAffordableBuy())) startStep_ = StartStep::Close;
            return;
        case StartStep::Close:
            if (start->InShowingUpgrade) Tap(start->UpgradeHide);
            startStep_ = StartStep::Stroke;
            waited_ = 0;
            return;
        case StartStep::Stroke:
            if (waited_ < TapGap) return;
            PrepareLevel();
            // The first upward stroke starts play, and its die counts among the level's throws.
            throwsAtStart_ = thrower_ ? thrower_->Throws() : 0;
            if (thrower_) thrower_->StartLevel();
            startStep_ = StartStep::Started;
            waited_ = 0;
            return;
        case StartStep::Started:
            // A stroke that started nothing (it missed, or was taken by a button): another.
            if (waited_ > 5) startStep_ = StartStep::Stroke;
            return;
    }
}

const eng::GameObject* GameBot::CheapestAffordableBuy() const {
    const UIStart* start = Shown<UIStart>(UITagType::UIStart);
    if (!start || !start->InShowingUpgrade) return nullptr;
    const int32_t coins = PlayerPrefsManager::Instance().PlayerCoin();
    const UpgradeBase* best = nullptr;
    // Read off the items as a player reads their prices; on a tie the first in this order.
    for (const eng::GameObject* item :
         {start->StickmanBirthUpgrade, start->StickmanBirthTimeUpgrade, start->DiceBirthTimeUpgrade}) {
        if (!item || !item->ActiveInHierarchy()) continue;
        const UpgradeBase* b = item->GetComponent<UpgradeBase>();
        if (!b || !b->UpgradeBtn || !b->UpgradeBtn->ActiveInHierarchy() || b->UpgradeCost() > coins) continue;
        if (!best || b->UpgradeCost() < best->UpgradeCost()) best = b;
    }
    return best ? best->UpgradeBtn : nullptr;
}

void GameBot::AtResultScreen(float dt) {
    const UIResultBase* result = Shown<UIResultBase>(UITagType::UIFinish);
    if (!result) result = Shown<UIResultBase>(UITagType::UIFailed);
    if (!result || result->Claimed()) return;
    // Tapped again a while later should a tap go astray.
    if ((waited_ += dt) < ResultDelay) return;
    Tap(result->GiveUp);
    waited_ = 0;
}

bool GameBot::AtLuckyRound(float dt) {
    LuckyRound* round = LuckyRound::Instance();
    if (!round || !round->IsOn()) return false;
    if ((waited_ += dt) < TapGap) return true;
    const AreaGroups* ag = round->Layout();
    switch (round->CurrentState()) {
        case LuckyRound::State::Aiming:
            if (ag && round->Area.Camera) {
                eng::Random& random = GetScene().GetRandom();
                const CellPos cell{random.Range(0, ag->Width), random.Range(0, ag->Height)};
                const eng::Vec3 at = round->Area.Camera->WorldToScreenPoint(round->CellCentre(cell));
                const eng::Vec2 screen = round->Area.Camera->PixelSize();
                // Up from the lower middle of the screen, above the round's button, to the cell.
                BotFinger& finger = GetScene().System<BotFinger>();
                finger.TouchPixel(eng::PointerPhase::Down, {screen.x * 0.5f, screen.y * 0.22f});
                finger.TouchPixel(eng::PointerPhase::Up, {at.x, at.y});
            }
            waited_ = 0;
            break;
        case LuckyRound::State::Rolling:
            waited_ = 0;
            break;
        case LuckyRound::State::Done:
            if (waited_ < ResultDelay) break;
            if (!levels_.empty()) {
                const LuckyOutcome& o = round->Outcome();
                levels_.back().Lucky = o.Text + " (group " + std::to_string(o.GroupId) + ", " +
                                       std::to_string(o.Throws) + (o.Throws == 1 ? " throw)" : " throws)");
            }
            Tap(round->SkipBtn);
            waited_ = 0;
            break;
        case LuckyRound::State::Off:
            break;
    }
    return true;
}

void GameBot::PrepareLevel() {
    // Everything that takes text is written here, before play, so the frames of play stay free of
    // the bot's own allocations.
    PlayManager& pm = PlayManager::Instance();
    current_ = BotLevel{};
    // A chest or boss level carries the number of the normal level won before it. The game keeps
    // that in PlayingLv only once a normal level has been played in this run, so it is read from
    // the save, whose current level is the one after it.
    const int32_t saved = PlayerPrefsManager::Instance().CurrentLevel();
    current_.Level = pm.GameType() == GameType::Normal ? pm.PlayingLv() : std::max(saved - 1, 1);
    current_.Kind = KindName(pm.GameType());
    current_.Enemies = pm.LeftEnemy();
    // A lost level is played again: the same level and kind straight after a loss is its next try.
    if (!levels_.empty()) {
        const BotLevel& last = levels_.back();
        if (last.Level == current_.Level && last.Kind == current_.Kind && last.Result != "Won")
            current_.Try = last.Try + 1;
    }
    if (pm.GameType() == GameType::Boss)
        current_.BossBlood = EnemyBoss::BloodForLevel(EnemyBoss::SavedLevel());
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
    if (current_.Kind == "Boss") {
        const StickmanAiBoss* boss = BossFighter();
        current_.BloodLeft = boss ? std::max(0, boss->CurrentBlood()) : 0;
    }
    if (current_.Kind == "Chest" && pm.GameState() == GameState::Completed)
        current_.ChestCoins = pm.RewardCount;
    current_.Sounds = LevelSounds();
    levels_.push_back(current_);
    soundsOpen_ = true;
    phase_ = Phase::Result;
    waited_ = 0;
}
