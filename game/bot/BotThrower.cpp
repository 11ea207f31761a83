/*
 * Plays each throw as a chain of touches, one step per Update at most: down, a short move, the
 * move to the end, then up after a hold. Resolve runs first each frame and finds the thrower,
 * preview, finger control and canvas the steps rely on. PlanStroke fixes the start and end points
 * once per throw, so a target that moves during the stroke is not followed. The release stores the
 * preview's marker for the die, and OnRolled later matches the resting place to it.
 */
#include "game/bot/BotThrower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/bot/BotFinger.h"
#include "game/dice/DiceControlInfo.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/PlayerPathTipControl.h"
#include "game/flow/PlayManager.h"
#include "game/scene/SceneMgr.h"

namespace {

// The move that takes the finger past the event system's drag threshold, in canvas units.
constexpr float kPastThreshold = 40.0f;
// How far inside the canvas's edges a stroke stays.
constexpr float kEdge = 60.0f;

}  // namespace

// A lookup that fails halfway can leave control_ or path_ set while the object references are
// still empty. The first test needs all of them, so the next frame starts the lookup over.
bool BotThrower::Resolve() {
    if (control_ && controlObject_ && pathObject_ && fingerObject_ && canvasObject_) return true;
    // Nothing yet, or the thrower was taken away: drop what was held and look again.
    control_ = nullptr;
    path_ = nullptr;
    finger_ = nullptr;
    canvas_ = nullptr;
    controlObject_ = pathObject_ = fingerObject_ = canvasObject_ = ObjectRef{};
    step_ = Step::Idle;
    DiceControlInfo* info = DiceControlInfo::Instance();
    if (!info || !info->DTControl() || !info->PSControl()) return false;
    control_ = info->DTControl();
    path_ = info->PSControl();
    finger_ = dynamic_cast<PlayerPathTipControl*>(path_->PathTipControl);
    if (!finger_) return false;
    // The root canvas the play area is drawn on.
    const eng::Canvas* canvas = finger_->GetComponentInParent<eng::Canvas>();
    // Stepping to the parent first takes the search past the nested canvas it has just found.
    while (canvas && !canvas->IsRootCanvas())
        canvas = canvas->GetTransform().Parent()->GetGameObject().GetComponentInParent<eng::Canvas>();
    if (!canvas) return false;
    canvas_ = &canvas->GetGameObject();
    controlObject_ = &control_->GetGameObject();
    pathObject_ = &path_->GetGameObject();
    fingerObject_ = &finger_->GetGameObject();
    canvasObject_ = canvas_;
    // Set last, once every lookup has succeeded, so a partial lookup leaves no callback on the
    // thrower.
    control_->RollWatch = [this](const GameDice& dice, int value, eng::Vec3 position) {
        OnRolled(dice, value, position);
    };
    return true;
}

bool BotThrower::NearestEnemy(eng::Vec3& position) {
    EnemyQueueMgr* enemies = EnemyQueueMgr::Instance();
    if (!enemies) return false;
    const eng::Vec3 forward = SceneMgr::SceneForward();
    bool found = false;
    float best = 0;
    for (const EnemyAi* e : enemies->EnemyAis()) {
        if (!e || !e->GetGameObject().ActiveInHierarchy()) continue;
        const eng::Vec3 p = e->GetTransform().Position();
        // The distance is measured along the lane only, so an enemy far to the side can still be
        // the nearest. It may be negative, which is why the first candidate is taken through found
        // and not by comparing with 0.
        const float along = glm::dot(p - SceneMgr::ScenePosition(), forward);
        if (!found || along < best) {
            best = along;
            position = p;
            found = true;
        }
    }
    return found;
}

void BotThrower::PlanStroke() {
    float rate = DefaultSpeedRate;
    float yaw = 0;
    eng::Vec3 target;
    if (Target ? Target(target) : NearestEnemy(target)) {
        const eng::Vec3 hand = path_->GetTransform().Position();
        const eng::Vec3 d{target.x - hand.x, 0, target.z - hand.z};
        rate = path_->GetSpeedRateByDistance(glm::length(d));
        // Yaw is 0 along +z and grows towards +x: an offset of (3, 0, 3) gives 45 degrees. A
        // target practically at the hand has no usable direction and keeps yaw 0.
        if (glm::length(d) > 1e-3f) yaw = std::atan2(d.x, d.z) * eng::kRad2Deg;
    }
    // std::clamp needs its lower bound not to exceed the upper one, so MinSpeedRate must stay at
    // or below the finger control's MaxSpeedRate.
    rate = std::clamp(rate, MinSpeedRate, finger_->MaxSpeedRate());
    yaw = std::clamp(yaw, -MaxYaw, MaxYaw);

    // The finger control reads the strength from the upward part of the stroke and the yaw from
    // its angle off straight up.
    const float up = rate * finger_->DisRate;
    // The sideways part follows from the upward part, so the strength stays the same at any yaw:
    // 200 up at 45 degrees goes 200 across. The yaw limit also keeps the tangent small, about 1.73
    // at 60 degrees; near 90 it would grow without bound.
    const float across = up * std::tan(yaw * eng::kDeg2Rad);
    const eng::RectTransform* rect = canvas_->GetComponent<eng::RectTransform>();
    const eng::Vec2 half = rect ? rect->Size() * 0.5f : eng::Vec2(540, 960);
    // Starting half the sideways distance to the other side centres the stroke: 200 across runs
    // from x -100 to 100. On a canvas 1920 high the start is at y -384.
    start_ = {std::clamp(-across * 0.5f, -half.x + kEdge, half.x - kEdge), -half.y * 0.4f};
    end_ = start_ + eng::Vec2(across, up);
    // Cutting x at an edge changes the angle of the throw, and cutting y lowers its strength. On a
    // canvas 1920 high the end stops at y 900, which leaves 1284 units upward from the start.
    end_.x = std::clamp(end_.x, -half.x + kEdge, half.x - kEdge);
    end_.y = std::min(end_.y, half.y - kEdge);
}

void BotThrower::Update() {
    if (!Resolve()) return;
    const float dt = GetScene().GetTime().deltaTime;
    const GameState state = PlayManager::Instance().GameState();
    // The wait counts only unbroken time at the start screen; any other state sets it back to 0.
    waited_ = state == GameState::WaitingToStart ? waited_ + dt : 0.0f;
    BotFinger& finger = GetScene().System<BotFinger>();
    switch (step_) {
        case Step::Idle: {
            const bool starting = state == GameState::WaitingToStart &&
                                  (startAsked_ || (StartsLevels && waited_ >= StartDelay));
            // startAsked_ is cleared only below this test, so a request made while the hand is
            // empty waits until a stroke can begin.
            if (!(state == GameState::Playing || starting) || !control_->EnableThrowDice()) return;
            startAsked_ = false;
            PlanStroke();
            finger.Touch(eng::PointerPhase::Down, *canvas_, start_);
            step_ = Step::Down;
            return;
        }
        case Step::Down: {
            const eng::Vec2 dir = glm::normalize(end_ - start_);
            // A stroke from (-100, -384) to (100, -184) passes through about (-72, -356) here, 40
            // units along its own line.
            finger.Touch(eng::PointerPhase::Move, *canvas_, start_ + dir * kPastThreshold);
            step_ = Step::PastThreshold;
            return;
        }
        case Step::PastThreshold:
            finger.Touch(eng::PointerPhase::Move, *canvas_, end_);
            step_ = Step::Stroke;
            timer_ = 0;
            return;
        case Step::Stroke:
            timer_ += dt;
            if (timer_ < HoldSeconds) return;
            // If the preview is not up after the hold, the finger waits one more second and then
            // lifts anyway: with a hold of 0.3 s, at 1.3 s.
            if (!path_->EnableUpdatePath && timer_ < HoldSeconds + 1.0f) return;
            // A release with no preview or no die in hand is neither counted as a throw nor given
            // a prediction.
            if (path_->EnableUpdatePath && path_->LineDiTrf && SceneMgr::Instance &&
                control_->CurControlDice) {
                const eng::Vec3 marker = SceneMgr::Instance->WorldPosition2ScenePosition(
                    path_->LineDiTrf->GetTransform().Position());
                const GameDice* dice = control_->CurControlDice;
                Prediction* slot = nullptr;
                // The die's own entry is reused first, so a die thrown again replaces its old
                // marker; otherwise the first free entry is taken. With all 16 held by other dice
                // the throw still counts, but its error is not measured.
                for (Prediction& p : predicted_)
                    if (p.dice == dice) slot = &p;
                for (Prediction& p : predicted_)
                    if (!slot && !p.dice) slot = &p;
                if (slot) *slot = {dice, marker};
                ++throws_;
            }
            finger.Touch(eng::PointerPhase::Up, *canvas_, end_);
            step_ = Step::WaitReload;
            timer_ = 0;
            return;
        case Step::WaitReload:
            timer_ += dt;
            // The release is seen in the next frame: wait for the die to leave, then for one to come.
            if (timer_ < 0.05f) return;
            if (control_->EnableThrowDice()) {
                step_ = Step::Idle;
            } else if (state == GameState::Completed || state == GameState::Failed) {
                // The level ended with the die in the air: the hand is put away, not reloaded.
                step_ = Step::Idle;
            } else if (timer_ >= ReloadTimeout) {
                // Going back to Idle after the timeout starts no stroke by itself, since Idle
                // tests EnableThrowDice again.
                ++reloadTimeouts_;
                eng::DevLog::Warn(
                    "bot", "the dice hand did not reload within " + std::to_string(ReloadTimeout) + " s");
                step_ = Step::Idle;
            }
            return;
    }
}

void BotThrower::OnDestroy() {
    // control_ is a plain pointer and may outlive its object, so the reference is tested before it
    // is touched.
    if (control_ && controlObject_) control_->RollWatch = nullptr;
    control_ = nullptr;
}

void BotThrower::OnRolled(const GameDice& dice, int value, eng::Vec3 position) {
    ++results_;
    // Values outside 1 to 6 share slot 0, which also keeps the index inside the array.
    ++faces_[static_cast<size_t>(value >= 1 && value <= 6 ? value : 0)];
    for (Prediction& p : predicted_) {
        if (p.dice != &dice) continue;
        // Height is set to 0 on both sides, so only the distance on the floor counts: 0.3 off in x
        // and 0.4 in z adds 0.5.
        errorSum_ +=
            glm::distance(eng::Vec3(p.marker.x, 0, p.marker.z), eng::Vec3(position.x, 0, position.z));
        ++measured_;
        // Emptying the entry frees it for another die. A die with no entry falls through the loop
        // and adds to the results and faces only.
        p = {};
        return;
    }
}
