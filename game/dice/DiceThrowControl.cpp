#include "game/dice/DiceThrowControl.h"

#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/dice/DiceCache.h"
#include "game/dice/DiceThrowCallback.h"
#include "game/dice/GameDice.h"
#include "game/dice/kit/DiceSides.h"
#include "game/progress/GameUpgrade.h"
#include "game/scene/SceneMgr.h"
#include "game/services/VibrateMgr.h"
#include "game/sound/SoundMgr.h"

namespace {

constexpr std::string_view kTag = "dice";

// The seconds between new dice for the saved dice-interval level.
float DiceSpaceTime() {
    return GameUpgrade::Instance().GetDiceSpaceTime();
}

bool Finite(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void DiceThrowControl::Awake() {
    // A few dice can roll at once (thrown one after another); room for more than a level needs.
    flights_.reserve(8);
}

float DiceThrowControl::ReadCacheSpace() const {
    const float space = DiceSpaceTime();
    if (space > 0 && std::isfinite(space)) return space;
    eng::DevLog::Error(kTag, GetGameObject().Name() + ": dice interval " + std::to_string(space) +
                                 " s from the upgrade table is not a positive time; using " +
                                 std::to_string(kFallbackCacheSpace) + " s");
    return kFallbackCacheSpace;
}

void DiceThrowControl::SetFill(float fill) {
    if (fill == shownFill_) return;
    shownFill_ = fill;
    if (DiceRoundFill) DiceRoundFill->SetFloat("_Fill", fill);
}

void DiceThrowControl::Init() {
    if (DiceCache) DiceCache->RecycleAllDice();
    // The dice just put away have dropped their notifications; their flights are over.
    flights_.clear();
    CurControlDice = nullptr;
    hand_ = nullptr;
    cachedDice_ = 1;
    CacheSpace = ReadCacheSpace();
    PassedTime = 0;
    throwEnded_ = true;
    loadFailed_ = false;
    LoadWillingThrowDice();
    SetFill(PassedTime / CacheSpace);
}

void DiceThrowControl::LoadWillingThrowDice() {
    if (cachedDice_ <= 0 || CurControlDice) return;
    GameDice* dice = DiceCache ? DiceCache->GetFreeDice() : nullptr;
    if (!dice) {
        // Keep the count: the die is still owed, and the next frame asks again.
        if (!loadFailed_)
            eng::DevLog::Error(kTag,
                               GetGameObject().Name() +
                                   ": the dice pool gave no die for the hand; trying again every frame");
        loadFailed_ = true;
        return;
    }
    loadFailed_ = false;
    cachedDice_ -= 1;
    CurControlDice = dice;
    hand_ = &dice->GetGameObject();
    dice->Init({0, 0, 0});
    dice->Show(nullptr);
}

void DiceThrowControl::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    if (CurControlDice && !hand_) {
        // The die in hand was destroyed: it is owed again.
        CurControlDice = nullptr;
        cachedDice_ += 1;
        LoadWillingThrowDice();
    }
    UpdateFlights(dt);
    if (loadFailed_ && !CurControlDice && throwEnded_) LoadWillingThrowDice();

    if (!EnableUpdate || cachedDice_ > 1) return;
    PassedTime += dt;
    if (PassedTime >= CacheSpace) {
        PassedTime = 0;
        cachedDice_ += 1;
        if (!CurControlDice && throwEnded_) LoadWillingThrowDice();
    }
    SetFill(PassedTime / CacheSpace);
}

void DiceThrowControl::ThrowDice(eng::Vec3 throwVec, RollEnd onRollEnd, WillLanding onWillLanding) {
    if (!CurControlDice) return;
    if (!Finite(throwVec)) {
        eng::DevLog::Error(kTag, GetGameObject().Name() +
                                     ": refused a throw with a non-finite vector; the die stays in hand");
        return;
    }
    GameDice* dice = CurControlDice;
    // A die reused from the pool may still have an old flight that ended without a result.
    std::erase_if(flights_, [dice](const Flight& f) { return f.dice == dice; });
    const uint32_t serial = nextSerial_++;
    flights_.push_back(Flight{.dice = dice,
                              .object = hand_,
                              .serial = serial,
                              .onRollEnd = std::move(onRollEnd),
                              .onWillLanding = std::move(onWillLanding)});
    // The hand is emptied before Roll because Roll may give the landing notice at once (a throw the
    // die refuses is recycled on the spot), and that notice reloads the hand from the store: emptied
    // after it, the reloaded die would be forgotten and the hand would wait for a landing that has
    // already been.
    CurControlDice = nullptr;
    hand_ = nullptr;
    throwEnded_ = false;
    dice->Roll(
        throwVec, [this, serial](int value, eng::Vec3 position) { OnFlightRollEnd(serial, value, position); },
        [this, serial] { OnFlightLanding(serial); });
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Throw);
}

DiceThrowControl::Flight* DiceThrowControl::FindFlight(uint32_t serial) {
    for (Flight& f : flights_)
        if (f.serial == serial) return &f;
    return nullptr;
}

void DiceThrowControl::OnFlightLanding(uint32_t serial) {
    Flight* f = FindFlight(serial);
    if (!f || f->landed) return;
    f->landed = true;
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Land);
    WillLanding notice = std::move(f->onWillLanding);
    f->onWillLanding = nullptr;
    if (notice) notice();
    LoadWillingThrowDice();
    throwEnded_ = true;
}

void DiceThrowControl::OnFlightRollEnd(uint32_t serial, int value, eng::Vec3 position) {
    Flight* f = FindFlight(serial);
    if (!f) return;
    // A die that comes to rest without a landing notice still gives the hand back first.
    if (!f->landed) {
        OnFlightLanding(serial);
        f = FindFlight(serial);
        if (!f) return;
    }
    GameDice* dice = f->dice;
    RollEnd done = std::move(f->onRollEnd);
    std::erase_if(flights_, [serial](const Flight& x) { return x.serial == serial; });
    if (done) done(value);
    if (ResultCallBack) ResultCallBack->OnRollEnded(value, position);
    if (RollWatch) RollWatch(*dice, value, position);
    dice->Recycle(true);
}

void DiceThrowControl::UpdateFlights(float dt) {
    // By index and serial: the notifications below may throw again or end other flights.
    for (size_t i = 0; i < flights_.size();) {
        Flight& f = flights_[i];
        const uint32_t serial = f.serial;
        GameDice* dice = f.dice;
        if (!f.object || !dice->IsUsing() || dice == CurControlDice) {
            // Put away without a result (a hazard, off the lane): nothing more will come, but a die
            // put away before its landing notice must still give the hand back.
            if (!f.landed) OnFlightLanding(serial);
            std::erase_if(flights_, [serial](const Flight& x) { return x.serial == serial; });
            continue;
        }
        f.seconds += dt;
        if (!f.landed && f.seconds >= kMaxFlightSeconds) {
            eng::DevLog::Warn(kTag, dice->GetGameObject().Name() + ": still in the air " +
                                        std::to_string(kMaxFlightSeconds) +
                                        " s after the throw; the hand reloads");
            OnFlightLanding(serial);
        }
        Flight* again = FindFlight(serial);
        if (again && again->seconds >= kMaxRollSeconds) {
            eng::DevLog::Warn(kTag, dice->GetGameObject().Name() + ": not at rest " +
                                        std::to_string(kMaxRollSeconds) +
                                        " s after the throw; its face is read where it is");
            int value = 0;
            const DiceSides* sides = dice->FaceDefinitions();
            const DiceSide* side = sides ? sides->GetDiceSideMatch(dice->GetTransform().Rotation()) : nullptr;
            if (side && !side->Values.empty()) value = side->Values[0];
            const eng::Vec3 world = dice->GetTransform().Position();
            const eng::Vec3 onLane = SceneMgr::Instance
                                         ? SceneMgr::Instance->WorldPosition2ScenePosition(world)
                                         : SceneMgr::GetPositionOnGround(world - SceneMgr::ScenePosition());
            OnFlightRollEnd(serial, value, onLane);
        }
        // The flight at i is either the same one, still going, or gone: find where to go on.
        if (i < flights_.size() && flights_[i].serial == serial)
            ++i;
        else if (i > flights_.size())
            i = flights_.size();
    }
}

void DiceThrowControl::OnDestroy() {
    // Dice still rolling must not call back into a thrower that is gone.
    for (Flight& f : flights_)
        if (f.object) {
            f.dice->OnRollEnd = nullptr;
            f.dice->OnWillLanding = nullptr;
        }
    flights_.clear();
}

void DiceThrowControl::Stop() {
    PassedTime = 0;
    EnableUpdate = false;
    SetFill(0);
}

void DiceThrowControl::UpdateDiceTime() {
    CacheSpace = ReadCacheSpace();
}

void DiceThrowControl::OnBeginDrag() {
    if (ResultCallBack) ResultCallBack->OnBeginDrag();
}
