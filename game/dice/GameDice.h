#pragma once
// The physical die. It waits in the thrower's hand (kinematic, weightless), flies with the throw
// velocity and a random spin, tells its owner once that it is about to land (first contact, or
// coming down within 2 units of the lane), tames its motion after that so a hard knock cannot shoot
// it off the lane, decides it has come to rest (the body sleeps, or its orientation stays within
// 1 degree per axis for 2 seconds), reads the upper face through the dice kit and reports the face
// value with the resting point in lane coordinates. On recycling it gets a fresh axis-aligned
// orientation for its next throw.
//
// Two additions keep results quick and honest. From the first contact on, the body's drag is
// raised to LandingDrag / LandingAngularDrag, so a die rolls out within a second or so while its
// flight keeps the body's own drag (none, for the dice of the game), as the aim preview assumes. And
// a body that falls asleep balanced on an edge or a corner (no side within FlatDegrees of up) is not
// taken as settled: it is woken and tipped towards the side nearest up, at most MaxTips times per
// throw; after that it settles where it is, as a die propped against a wall does.
//
// A die that touches the hazard layer, or falls more than FallOffDepth below the lane, is recycled
// at once and reports no result; its landing notification has been given by then, so the thrower
// has its hand back. So is a throw that cannot be flown (a vector that is not finite or is faster
// than kMaxThrowSpeed: a dev-log error, and the die is recycled in the Roll call), and a die whose
// position turns non-finite (hit by a body gone wrong). The face is never reported before the
// landing notification: a die that comes to rest without having given it gives it first.
//
// The component is enabled only while the die is rolling: Roll enables it, settling, Init and
// Recycle disable it. Its object carries a Rigidbody, a DiceRay and the kit's DiceSides, looked up
// once at creation.

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "game/dice/DiceObject.h"

namespace eng {
class Rigidbody;
struct Collision;
}  // namespace eng
class DiceCache;
class DiceRay;
class DiceSides;

class GameDice : public DiceObject {
public:
    ~GameDice() override;

    static constexpr int kDiceLayer = 9;
    static constexpr int kHazardLayer = 18;
    static constexpr float kLandingHeight = 2.0f;  // above the lane's origin
    static constexpr float kStillSeconds = 2.0f;
    static constexpr float kStillDegrees = 1.0f;
    // The fastest throw a die takes, world units per second. The player's strongest is about 10 and
    // the longest aimed throw across a 40-unit lane about 50.
    static constexpr float kMaxThrowSpeed = 100.0f;

    using RollEnd = std::function<void(int, eng::Vec3)>;
    using WillLanding = std::function<void()>;

    using DiceObject::Init;
    // Parks the die, kinematic and weightless, at local position `startPos`.
    void Init(eng::Vec3 startPos);
    // Launches the die with exactly `throwVec` (world units per second) and a random spin; refuses
    // a vector that is not finite or is faster than kMaxThrowSpeed (see above).
    void Roll(eng::Vec3 throwVec, RollEnd onRollEnd, WillLanding onWillLanding);
    void Recycle(bool hideObj) override;

    // After every frame: the speed clamp and FixPosition once the die is landing.
    void DiceColliderFix();
    // A die never jumps more than 0.5 per frame on any axis after its first contact.
    void FixPosition();

    const DiceSides* FaceDefinitions() const { return faceDefinitions_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // Scene values: bounds of the random spin per axis, radians per second.
    eng::Vec3 _minAngularVelocity{1, 1, 1};
    eng::Vec3 _maxAngularVelocity{1, 1, 1};
    // How far below the lane's origin a die counts as lost off the world.
    float FallOffDepth = 5.0f;
    // Drag from the first contact on; below 0: the body's own.
    float LandingDrag = -1.0f;
    float LandingAngularDrag = -1.0f;
    // A side this close to up (degrees) counts as lying flat; a die asleep otherwise is tipped over.
    float FlatDegrees = 10.0f;
    int MaxTips = 3;
    // Spin given to tip a die off an edge, radians per second.
    float TipSpin = 4.0f;

    eng::Rigidbody* DiceBody = nullptr;
    ::DiceRay* DiceRay = nullptr;
    RollEnd OnRollEnd;
    WillLanding OnWillLanding;
    float PreYPos = 0;
    float CurYPos = 0;
    eng::Vec3 PreAngle{0, 0, 0};
    float AngleEqualTime = 0;
    static constexpr std::array<int, 7> Angle{-360, -180, -90, 0, 90, 180, 360};
    bool OnWillLanded = false;
    eng::Vec3 PreLocalPosition{0, 0, 0};

    // Times the die was tipped off an edge in this throw.
    int Tips() const { return tips_; }

private:
    friend class DiceCache;

    void GiveLandingNotice();
    // Gives the landing notice if it is still due, then recycles and hides the die: no result.
    void DropThrow();
    void Settle();
    // True when it woke the die to tip it onto a side.
    bool TipOffEdge();
    void SetFlightDrag();

    float flightDrag_ = 0;
    float flightAngularDrag_ = 0;
    int tips_ = 0;
    bool touched_ = false;

    const DiceSides* faceDefinitions_ = nullptr;
    DiceCache* pool_ = nullptr;  // the pool that made it, while both live
};
