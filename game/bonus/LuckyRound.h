#pragma once
// The lucky round: a short round on the bonus floor after each won boss level. The floor shows the
// next of the shipped layouts (one per round, in file order, round after round) through its own
// camera, with a reward object in each group. The player strokes upward on the screen and lets go
// over the floor: the lucky die flies from the near wall to where the finger let go, rolls, and the
// reward of the group it rests in is paid, by the number it shows (LuckyRewards, from
// "Data/LuckyRewards"):
//   Coin   that many coins into the saved balance;
//   Chest  the next level is a chest level (the level counter does not move);
//   Dice   that many more throws in this round;
//   None, or a cell of no group, or a group the table lacks: nothing.
// The round can be left at any time with its button ("Skip" before the result, "Next" after);
// a die that has not come to rest kMaxRollSeconds after its throw (lost off the floor, say) ends
// the throw with nothing. Leaving hides the floor and the panel and calls the done action once.
//
// A table file that is missing or wrong is a dev-log error; the round then pays nothing.
// The panel is the layout "UI/UILucky" on the canvas, its parts found by name.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/bonus/AreaGroups.h"
#include "game/bonus/BonusArea.h"
#include "game/bonus/LuckyReward.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng
class GameDice;

// What the last round came to, as the player saw it.
struct LuckyOutcome {
    int32_t Throws = 0;   // dice thrown
    int32_t Face = 0;     // the number the last die showed (0: none came to rest)
    int32_t GroupId = -1; // the group it rested in (-1: none)
    LuckyRewardType RewardType = LuckyRewardType::None;
    int32_t RewardCount = 0;  // coins paid, chest levels given or throws added, summed by the last type
    int32_t CoinsPaid = 0;
    bool ChestNext = false;
    bool Skipped = false;  // left before a die came to rest
    std::string Text;      // what the panel said last
};

class LuckyRound : public eng::Component {
public:
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kMaxRollSeconds = 12.0f;
    static constexpr float kMinStrokePixels = 60.0f;  // a throw is an upward stroke, not a tap
    static constexpr const char* kRewardResource = "Data/LuckyRewards";
    static constexpr int32_t kMaxThrows = 5;  // dice won by dice stop here
    // Where the floor stands, well away from the lane.
    static constexpr eng::Vec3 kFloorPosition{200, 0, 0};

    // Builds the floor (BonusArea) at kFloorPosition with its templates under `holder`, the panel
    // on `canvas` (hidden) and the round on the floor's root; the floor starts hidden.
    static LuckyRound& Build(eng::Scene& scene, eng::GameObject& holder, eng::GameObject& canvas);

    static LuckyRound* Instance() { return Instance_; }

    enum class State { Off, Aiming, Rolling, Done };

    // Set by whoever builds it.
    BonusArea Area;
    eng::GameObject* Panel = nullptr;
    eng::Text* Title = nullptr;
    eng::Text* Hint = nullptr;
    eng::Text* RewardText = nullptr;
    eng::GameObject* SkipBtn = nullptr;
    eng::Text* SkipText = nullptr;
    LuckyRewards Rewards;

    // Starts a round; `onDone` runs once when it is left. A round already on is left first.
    void Begin(std::function<void()> onDone);
    // The player's stroke, screen pixels: where it went down and where it let go.
    void OnStroke(eng::Vec2 down, eng::Vec2 up);
    // Leaves the round (the button).
    void End();

    State CurrentState() const { return state_; }
    bool IsOn() const { return state_ != State::Off; }
    const LuckyOutcome& Outcome() const { return outcome_; }
    int32_t RoundsPlayed() const { return rounds_; }
    // The floor cell under world point `p` of the layout shown, or (-1, -1) off the grid.
    CellPos CellAt(eng::Vec3 p) const;
    // The world point at the centre of cell `c` of the layout shown.
    eng::Vec3 CellCentre(CellPos c) const;
    const AreaGroups* Layout() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Rested(int32_t face);
    void Pay(const LuckyRewardUnit& unit, int32_t face);
    void Say(const std::string& text);

    State state_ = State::Off;
    std::function<void()> onDone_;
    LuckyOutcome outcome_;
    int32_t rounds_ = 0;
    size_t layout_ = 0;
    int32_t throwsLeft_ = 0;
    float rolling_ = 0;
    GameDice* die_ = nullptr;

    static LuckyRound* Instance_;
};

// The panel's stroke catcher: hands where the finger went down and came up to the round.
class LuckyThrowArea : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    LuckyRound* Round = nullptr;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    bool WantsFrameCalls() const override { return false; }

private:
    eng::Vec2 down_{0, 0};
};
