/*
 * Runs the lucky round as a state machine. Begin picks a layout and waits in Aiming, OnStroke
 * turns a swipe into a throw and moves to Rolling, and Rested scores the cell where the die
 * stopped, then returns to Aiming if throws are left or goes on to Done. Update closes a roll that
 * takes too long through the same Rested. End may come in any state; it puts everything away and
 * then calls the callback given to Begin. outcome_ gathers the results from one Begin to the next.
 */
#include "game/bonus/LuckyRound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/bonus/BonusScene.h"
#include "game/core/GameReset.h"
#include "game/core/GameState.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/GameDice.h"
#include "game/dice/LuckyDiceCache.h"
#include "game/ui/UIEventManager.h"

LuckyRound* LuckyRound::Instance_ = nullptr;

namespace {
constexpr std::string_view kTag = "bonus";
constexpr float kGravity = 9.81f;
}  // namespace

LuckyRound& LuckyRound::Build(eng::Scene& scene, eng::GameObject& holder, eng::GameObject& canvas) {
    BonusArea area = BonusArea::Build(scene, holder, kFloorPosition);
    auto& round = area.Root->AddComponent<LuckyRound>();
    // Area and the panel parts are filled in only after AddComponent, so Awake must not count on
    // them.
    round.Area = area;
    round.Panel = eng::UILayout::Build(scene, "UI/UILucky", &canvas);
    if (eng::GameObject* panel = round.Panel) {
        // A missing part gives nullptr, which is why each use of these texts is checked first.
        auto text = [panel](const char* name) {
            eng::GameObject* part = panel->FindDescendant(name);
            return part ? part->GetComponent<eng::Text>() : nullptr;
        };
        round.Title = text("Title");
        round.Hint = text("Hint");
        round.RewardText = text("RewardText");
        round.SkipText = text("SkipText");
        round.SkipBtn = panel->FindDescendant("SkipBtn");
        panel->AddComponent<LuckyThrowArea>().Round = &round;
        panel->SetActive(false);
    }
    area.Hide();
    scene.CreateObject("LuckyReward").AddComponent<LuckyReward>();
    return round;
}

void LuckyRound::Awake() {
    GameReset::Register(&Instance_, [] { Instance_ = nullptr; });
    Instance_ = this;
    if (!eng::LoadJsonResource(kRewardResource, Rewards, kTag))
        eng::DevLog::Error(kTag, std::string(kRewardResource) + ": no lucky rewards; the lucky round pays nothing");
}

void LuckyRound::OnDestroy() {
    // The check keeps an older round's end from clearing a newer round's entry.
    if (Instance_ == this) Instance_ = nullptr;
}

// Gives nullptr when there is no layout to play. The pointer leads into BonusScene's vector, so
// don't hold it across a change to that vector.
const AreaGroups* LuckyRound::Layout() const {
    if (!Area.Scene || layout_ >= Area.Scene->AreaGroups.size()) return nullptr;
    return &Area.Scene->AreaGroups[layout_];
}

void LuckyRound::Begin(std::function<void()> onDone) {
    // A round still open is closed first, so its own callback runs before the new one replaces it.
    if (IsOn()) End();
    onDone_ = std::move(onDone);
    outcome_ = {};
    const size_t layouts = Area.Scene ? Area.Scene->AreaGroups.size() : 0;
    if (layouts == 0) {
        // Nothing to play on: the round is over before it starts.
        eng::DevLog::Error(kTag, "no bonus layout; the lucky round is left out");
        // End returns at once in Off, and in any state but Done it may mark the round skipped;
        // Done lets the callback run without that.
        state_ = State::Done;
        End();
        return;
    }
    // Rounds take the layouts in turn: with 3 layouts, rounds_ of 4 gives layout 1.
    layout_ = static_cast<size_t>(rounds_) % layouts;
    ++rounds_;
    Area.Show(layout_);
    if (Panel) Panel->SetActive(true);
    if (SkipText) SkipText->text = "Skip";
    if (Hint) Hint->text = "Swipe up and let go over the floor";
    Say("");
    throwsLeft_ = 1;
    state_ = State::Aiming;
    // The same click serves as "Skip" during play and as "Next" once the round is Done.
    if (SkipBtn) UIEventManager::Get(*SkipBtn).OnClick = [this](eng::GameObject&) { End(); };
}

CellPos LuckyRound::CellAt(eng::Vec3 p) const {
    const AreaGroups* ag = Layout();
    if (!ag || !Area.Root) return {-1, -1};
    const eng::Vec3 local = p - Area.Root->GetTransform().Position();
    const int32_t x = static_cast<int32_t>(std::lround(local.x + static_cast<float>(ag->Width - 1) / 2));
    const int32_t y = static_cast<int32_t>(std::lround(static_cast<float>(ag->Height - 1) / 2 - local.z));
    if (x < 0 || x >= ag->Width || y < 0 || y >= ag->Height) return {-1, -1};
    return {x, y};
}

// The reverse of CellAt, at the root's height. The cell is not checked against the grid, and
// without a layout the answer is the world origin.
eng::Vec3 LuckyRound::CellCentre(CellPos c) const {
    const AreaGroups* ag = Layout();
    if (!ag || !Area.Root) return {0, 0, 0};
    return Area.Root->GetTransform().Position() +
           eng::Vec3(static_cast<float>(c.x) - static_cast<float>(ag->Width - 1) / 2, 0,
                     static_cast<float>(ag->Height - 1) / 2 - static_cast<float>(c.y));
}

void LuckyRound::OnStroke(eng::Vec2 down, eng::Vec2 up) {
    const AreaGroups* ag = Layout();
    if (state_ != State::Aiming || throwsLeft_ <= 0 || !ag || !Area.Camera || !Area.Dice) return;
    // A tap, a short stroke or a downward one is ignored and costs no throw.
    if (up.y - down.y < kMinStrokePixels) return;
    // Where the finger let go, on the floor; a point beyond the floor is brought back inside it.
    const eng::Ray ray = Area.Camera->ScreenPointToRay(up);
    const eng::Vec3 root = Area.Root->GetTransform().Position();
    // A level or rising ray never meets the floor ahead, and dividing by a direction.y near 0
    // would throw the target far away.
    if (ray.direction.y >= -1e-4f) return;
    eng::Vec3 target = ray.GetPoint((root.y - ray.origin.y) / ray.direction.y) - root;
    // The 0.3 margin keeps the target off the outer walls: Width 10 allows -4.7 to 4.7. Even a
    // side of 1 leaves 0.2, so clamp's bounds stay in order.
    const float halfW = static_cast<float>(ag->Width) / 2 - 0.3f, halfH = static_cast<float>(ag->Height) / 2 - 0.3f;
    target.x = std::clamp(target.x, -halfW, halfW);
    target.z = std::clamp(target.z, -halfH, halfH);

    GameDice* die = Area.Dice->GetFreeDice();
    // Nothing has been changed yet, so the player keeps the throw when no die is free.
    if (!die) return;
    // From above the near wall, clear of it; the flight lands on the point in kFlightSeconds.
    const eng::Vec3 start{0, 1.5f, -static_cast<float>(ag->Height) / 2 - 0.2f};
    die->Init(start);
    die->Show(nullptr);
    const float t = kFlightSeconds;
    eng::Vec3 v = (target - start) / t;
    // Makes up for the fall of g·t²/2 during the flight: for t = 1 and a drop of 1.5, v.y is -1.5
    // + 4.905 = 3.405. The aim holds only if the physics world pulls with kGravity.
    v.y += 0.5f * kGravity * t;
    die_ = die;
    rolling_ = 0;
    --throwsLeft_;
    ++outcome_.Throws;
    // Set, like die_, before Roll: Rested ignores any call outside Rolling and reads the die's
    // position.
    state_ = State::Rolling;
    if (Hint) Hint->text = "";
    die->Roll(v, [this](int face, eng::Vec3) { Rested(face); }, nullptr);
}

void LuckyRound::Update() {
    if (state_ != State::Rolling) return;
    rolling_ += GetScene().GetTime().deltaTime;
    if (rolling_ < kMaxRollSeconds) return;
    // Lost, or still going round: the throw counts, and pays nothing.
    if (die_) die_->Recycle(true);
    die_ = nullptr;
    Rested(0);
}

// Scores one finished throw; a face of 0 stands for a lost die and matches no cell.
void LuckyRound::Rested(int32_t face) {
    if (state_ != State::Rolling) return;
    const CellPos cell = (face > 0 && die_) ? CellAt(die_->GetTransform().Position()) : CellPos{-1, -1};
    outcome_.Face = face;
    outcome_.GroupId = -1;
    const AreaGroups* ag = Layout();
    if (ag && cell.x >= 0)
        for (const PosGroup& g : ag->Groups)
            if (std::ranges::find(g.Groups, cell) != g.Groups.end()) outcome_.GroupId = g.GroupId;
    const LuckyRewardUnit* unit = outcome_.GroupId >= 0 ? FindLuckyReward(Rewards, outcome_.GroupId, face) : nullptr;
    if (unit && unit->RewardType != LuckyRewardType::None)
        Pay(*unit, face);
    else
        Say(face > 0 ? "A " + std::to_string(face) + ": no reward there" : "The die was lost");
    // Checked only after Pay, since a Dice reward may just have added throws.
    if (throwsLeft_ > 0) {
        state_ = State::Aiming;
        if (Hint) Hint->text = "Throw again!";
        return;
    }
    state_ = State::Done;
    if (SkipText) SkipText->text = "Next";
}

// Over several throws CoinsPaid adds up, while RewardType and RewardCount keep only the latest
// paid throw. A negative count is treated as 0.
void LuckyRound::Pay(const LuckyRewardUnit& unit, int32_t face) {
    const int32_t count = std::max(0, LuckyRewardCount(unit, face));
    outcome_.RewardType = unit.RewardType;
    outcome_.RewardCount = count;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    switch (unit.RewardType) {
        case LuckyRewardType::Coin:
            outcome_.CoinsPaid = PlayerPrefsManager::CoinSum(outcome_.CoinsPaid, count);
            if (!prefs.PlayerCoin(PlayerPrefsManager::CoinSum(prefs.PlayerCoin(), count)))
                eng::DevLog::Warn(kTag, "the lucky coins are not saved yet; the game holds them and the store retries");
            Say("A " + std::to_string(face) + ": +" + std::to_string(count) + " coins");
            break;
        case LuckyRewardType::Chest:
            // A chest level comes before the next normal level; the counter stays where it is.
            outcome_.ChestNext = true;
            prefs.Save(PlayerPrefsManager::Batch().Int(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Chest)));
            Say("A " + std::to_string(face) + ": a chest level next!");
            break;
        case LuckyRewardType::Dice:
            // Throws made and throws left together stay within kMaxThrows: if that were 5, a
            // reward of 3 on the fourth throw would leave 1.
            throwsLeft_ = std::min(throwsLeft_ + count, kMaxThrows - outcome_.Throws);
            Say("A " + std::to_string(face) + ": +" + std::to_string(count) + (count == 1 ? " throw" : " throws"));
            break;
        case LuckyRewardType::None:
            break;
    }
}

void LuckyRound::Say(const std::string& text) {
    // Kept in the outcome as well, so the result is there even without a panel.
    outcome_.Text = text;
    if (RewardText) RewardText->text = text;
}

void LuckyRound::End() {
    // A second call does nothing, so the callback runs once per round.
    if (state_ == State::Off) return;
    // Leaving early counts as a skip only while Face is 0; giving up an extra throw after a scored
    // one does not.
    if (state_ != State::Done) outcome_.Skipped = outcome_.Face == 0;
    if (outcome_.Skipped && outcome_.Text.empty()) outcome_.Text = "skipped";
    state_ = State::Off;
    die_ = nullptr;
    if (Area.Dice) Area.Dice->RecycleAllDice();
    Area.Hide();
    if (Panel) Panel->SetActive(false);
    // Moved out and cleared before the call, with the state already Off, so the callback can
    // itself call Begin without its new callback being wiped.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

void LuckyThrowArea::OnPointerDown(eng::PointerEventData& eventData) { down_ = eventData.position; }

// Passes on every release; OnStroke decides whether it counts as a throw.
void LuckyThrowArea::OnPointerUp(eng::PointerEventData& eventData) {
    if (Round) Round->OnStroke(down_, eventData.position);
}
