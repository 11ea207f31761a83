#pragma once
// The bot's dice hand: it throws the player's dice as a person does, only through pointer events on
// the play area. With a die in hand it puts a finger down low on the screen, moves it past the drag
// threshold, moves it to the stroke that carries a throw to its target (GetSpeedRateByDistance of
// the aim preview for the strength, the direction to the target for the yaw), holds it a moment
// while the preview draws, and lifts it; then it waits for the hand to reload, giving up after
// ReloadTimeout. It begins a level the same way: a stroke in WaitingToStart starts play. It makes
// that stroke on its own after StartDelay, or, with StartsLevels off, only when asked (StartLevel),
// so that whoever runs the bot can do its business at the start screen first.
//
// Target gives the world point to throw at; unset, it is the enemy nearest the defeat line (the
// front of the group closest to it). With no target, the bot throws straight ahead at
// DefaultSpeedRate. Strokes are
// kept on the screen: a yaw beyond MaxYaw is cut to it.
//
// It keeps count of its throws, the faces the dice showed and how far each die came to rest from
// the landing marker the preview showed when the finger lifted (on the lane, in lane coordinates).

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
}
class DiceThrowControl;
class GameDice;
class DicePathTip;
class PlayerPathTipControl;

class BotThrower : public eng::Component {
public:
    // The world point to throw at; false when there is none.
    std::function<bool(eng::Vec3&)> Target;
    // The enemy in play nearest the player's end (smallest lane z), in world space.
    static bool NearestEnemy(eng::Vec3& position);
    float StartDelay = 0.5f;     // seconds at a level's start before the first stroke
    bool StartsLevels = true;    // strokes at the start screen by itself after StartDelay
    float HoldSeconds = 0.3f;    // the finger rests at the end of the stroke this long
    float ReloadTimeout = 8.0f;  // seconds to wait for the hand after a throw
    float DefaultSpeedRate = 0.35f;
    float MinSpeedRate = 0.08f;  // a stroke never weaker than this: it must start the preview
    float MaxYaw = 60.0f;        // degrees either side of straight up the lane

    int Throws() const { return throws_; }
    int Results() const { return results_; }
    const std::array<int, 7>& Faces() const { return faces_; }  // [1]..[6]; [0] other values
    // Mean distance on the lane from the marker at the release to where the die came to rest.
    float MeanPredictionError() const { return measured_ ? static_cast<float>(errorSum_ / measured_) : 0.0f; }
    int ReloadTimeouts() const { return reloadTimeouts_; }

    // Makes the next stroke even at the start screen: it starts the level.
    void StartLevel() { startAsked_ = true; }

    void Update() override;
    // Takes its roll watch off the thrower: dice still rolling must not report to a hand that is gone.
    void OnDestroy() override;

private:
    enum class Step { Idle, Down, PastThreshold, Stroke, WaitReload };

    bool Resolve();
    void PlanStroke();
    void OnRolled(const GameDice& dice, int value, eng::Vec3 position);

    DiceThrowControl* control_ = nullptr;
    DicePathTip* path_ = nullptr;
    PlayerPathTipControl* finger_ = nullptr;
    eng::GameObject* canvas_ = nullptr;
    // The objects of the four above: a thrower taken away is looked up afresh, never touched.
    ObjectRef controlObject_, pathObject_, fingerObject_, canvasObject_;
    Step step_ = Step::Idle;
    float timer_ = 0;
    float waited_ = 0;  // seconds the level has waited to start
    bool startAsked_ = false;
    eng::Vec2 start_{0}, end_{0};

    int throws_ = 0;
    int results_ = 0;
    std::array<int, 7> faces_{};
    // The marker of each die thrown and not yet at rest (a die put away without a result keeps its
    // entry until it is thrown again).
    struct Prediction {
        const GameDice* dice = nullptr;
        eng::Vec3 marker{0};
    };
    std::array<Prediction, 16> predicted_{};
    double errorSum_ = 0;
    int measured_ = 0;
    int reloadTimeouts_ = 0;
};
