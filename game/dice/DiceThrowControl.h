#pragma once
// How many dice the player has and when one may be thrown. While earning is on it earns a die every
// CacheSpace seconds, up to MaxDiceCache stored besides the one in hand; it keeps one die in hand,
// parked at the pool's object (the point the aim path starts from), whenever one is available; it
// gives that die to the physics when the aim preview lets go of a throw; and it reloads the hand
// when the thrown die is about to land. A progress ring shows through DiceRoundFill's "_Fill" how
// much of the current interval has passed. Each thrown die's face value goes to ResultCallBack.
//
// The hand is loaded at only three moments: in Init, when a thrown die signals that it is about to
// land, and when a die is earned while the hand is empty and no die is in the air. So the player
// cannot aim from the throw until the die first touches something or comes down near the lane.
//
// Guards the game relies on:
//  - A pool that hands out nothing (a missing template) leaves the stored count alone; the load is
//    tried again every frame, with one dev-log line, so a level still starts once a die comes.
//  - A throw vector that is not finite is refused (the die stays in hand, a dev-log line).
//  - A die still in the air kMaxFlightSeconds after the throw counts as landing (the hand comes
//    back); a die that has not come to rest kMaxRollSeconds after the throw (carried round by a
//    turning obstacle) has its upper face read where it is.
//  - An interval of zero or less (or not a number) from the upgrade table becomes
//    kFallbackCacheSpace, with a dev-log line; any positive interval is used as it stands.
//  - A die put away without a result (a hazard, off the lane) is forgotten; it reports nothing. A
//    die destroyed in the hand or in the air is forgotten too (one in hand is owed again), and a
//    thrower destroyed before its dice land takes its notifications off them.
//
// "_Fill" is written only when its value changes; nothing here allocates per frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/core/ObjectRef.h"

class DiceCache;
class DiceThrowCallback;
class GameDice;

class DiceThrowControl : public eng::Component {
public:
    static constexpr int MaxDiceCache = 2;
    static constexpr float kDefaultCacheSpace = 6.0f;
    static constexpr float kFallbackCacheSpace = 0.5f;
    static constexpr float kMaxFlightSeconds = 3.0f;
    static constexpr float kMaxRollSeconds = 10.0f;

    using RollEnd = std::function<void(int)>;
    using WillLanding = std::function<void()>;

    // Scene values.
    ::DiceCache* DiceCache = nullptr;
    DiceThrowCallback* ResultCallBack = nullptr;
    eng::MaterialPtr DiceRoundFill;

    GameDice* CurControlDice = nullptr;
    float CacheSpace = kDefaultCacheSpace;
    float PassedTime = 0;
    // Dice are earned only while true; the play controller switches it.
    bool EnableUpdate = false;
    // False from a throw until the thrown die signals that it is about to land.
    bool ThrowEnded() const { return throwEnded_; }

    // A die is in hand.
    bool EnableThrowDice() const { return CurControlDice != nullptr; }
    // Stored dice plus the one in hand (at most 3).
    int CachedTotalDice() const { return cachedDice_ + (CurControlDice ? 1 : 0); }

    // Once per level set-up: every die in use put away, one die in hand, none stored, ring at 0.
    void Init();
    // Throws the die in hand with `throwVec` (world units per second). `onRollEnd` hears the face
    // value once the die has settled, `onWillLanding` that it is about to land; both optional.
    void ThrowDice(eng::Vec3 throwVec, RollEnd onRollEnd = nullptr, WillLanding onWillLanding = nullptr);
    // Stops earning; the store, the hand and a die in the air keep going.
    void Stop();
    // Re-reads the interval after an upgrade; the time already passed is kept.
    void UpdateDiceTime();
    void OnBeginDrag();

    // Hears every settled throw too (the die, its face value, its resting point in lane
    // coordinates), after the receiver and before the die is put away: the bot and the sim's report
    // watch the dice through it.
    std::function<void(const GameDice&, int, eng::Vec3)> RollWatch;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Flight {
        GameDice* dice = nullptr;
        ObjectRef object;  // the die's object: reads null once it is destroyed
        uint32_t serial = 0;
        float seconds = 0;
        bool landed = false;
        RollEnd onRollEnd;
        WillLanding onWillLanding;
    };

    void LoadWillingThrowDice();
    float ReadCacheSpace() const;
    void SetFill(float fill);
    Flight* FindFlight(uint32_t serial);
    void OnFlightLanding(uint32_t serial);
    void OnFlightRollEnd(uint32_t serial, int value, eng::Vec3 position);
    void UpdateFlights(float dt);

    ObjectRef hand_;  // CurControlDice's object
    int cachedDice_ = 0;
    bool throwEnded_ = true;
    bool loadFailed_ = false;
    float shownFill_ = -1;
    uint32_t nextSerial_ = 1;
    std::vector<Flight> flights_;
};
