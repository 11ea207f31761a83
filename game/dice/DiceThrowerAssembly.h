#pragma once
// The player's dice thrower, put together in one place for every scene that plays: the hand (the
// player's pool, where a die waits), the aim preview at the same spot with its dotted line and the
// landing marker, the progress ring on the ground under the hand, the throw controller with the
// game's roll receiver, DiceControlInfo, and the play area on the UI canvas that takes the finger.
//
// Frame: `Parent` is a ground-level frame (its y is the lane's top; the lane's frame, normally).
// The hand and the preview stand at HandPosition in it, so the preview's height above the lane is
// HandPosition.y and the path it draws ends on the lane.
//
// The play area is the canvas's "PlayArea" (the canvas layout has one; a bare canvas gets a
// transparent rectangle filling it), put first among the canvas's children so every panel and
// button drawn over it takes the pointer before it does.

#include "engine/core/Math.h"
#include "engine/core/Color.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class CreatePlayerOnRoll;
class DiceControlInfo;
class DicePathTip;
class DiceThrowControl;
class PlayerDiceCache;
class PlayerPathTipControl;

struct DiceThrowerDef {
    eng::GameObject* Parent = nullptr;       // ground-level frame; the scene's top when null
    eng::GameObject* Hand = nullptr;         // an existing player pool's object; made here when null
    eng::GameObject* DieTemplate = nullptr;  // the template object of the pool made here
    eng::GameObject* Canvas = nullptr;       // the UI canvas for the play area; none when null
    eng::Vec3 HandPosition{0, 1, -5.6f};     // in Parent's frame; ignored when Hand is given
    float VerSpeed = 3;
    float HorSpeed = 15;
    float DisRate = 1000;
    float RingScale = 1.3f;
    eng::Color RingColor = eng::Color::Hex(0xffc93c);
    eng::Color PathColor = eng::Color::Hex(0x2f8cff, 0.95f);
    float PathWidth = 0.14f;
    float DotSpacing = 0.3f;
};

struct DiceThrowerAssembly {
    eng::GameObject* Root = nullptr;  // the controller, the receiver and DiceControlInfo
    eng::GameObject* Hand = nullptr;
    eng::GameObject* Aim = nullptr;
    eng::GameObject* Marker = nullptr;
    eng::GameObject* Ring = nullptr;
    eng::GameObject* PlayArea = nullptr;
    PlayerDiceCache* Pool = nullptr;
    DiceThrowControl* Control = nullptr;
    DicePathTip* Path = nullptr;
    PlayerPathTipControl* Finger = nullptr;
    CreatePlayerOnRoll* Receiver = nullptr;
    DiceControlInfo* Info = nullptr;

    static DiceThrowerAssembly Build(eng::Scene& scene, const DiceThrowerDef& def);
};
