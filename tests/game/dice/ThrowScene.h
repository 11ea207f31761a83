#pragma once
// The dice test scene with the player's whole thrower put together as the game does it: the hand
// (the dice scene's pool, 1 unit above the test lane), the aim preview, the marker, the ring, the
// throw controller with the roll receiver, and the play area on a canvas that fills a 1080 × 1920
// screen at scale 1 (so a canvas unit is a pixel; canvas (0, 0) is pixel (540, 960)). A finger is
// moved through the scene's real pointer input and event system.

#include "engine/core/Scene.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/DiceThrowerAssembly.h"
#include "game/dice/PlayerPathTipControl.h"
#include "tests/game/dice/DiceScene.h"

namespace dice_test {

struct ThrowScene {
    explicit ThrowScene(uint32_t seed = 1, eng::Vec3 hand = {0, 1, -15}) : dice(seed, hand) {
        canvas = &dice.scene.CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::GraphicRaycaster>();
        thrower =
            DiceThrowerAssembly::Build(dice.scene, DiceThrowerDef{.Hand = dice.thrower, .Canvas = canvas});
    }

    eng::Scene& Scene() { return dice.scene; }
    void Frames(int n) { dice.Frames(n); }
    // Pixels for a canvas point (canvas units from the centre).
    static eng::Vec2 Px(eng::Vec2 canvasPoint) { return canvasPoint + eng::Vec2(540, 960); }
    void Finger(eng::PointerPhase phase, eng::Vec2 canvasPoint) {
        Scene().System<eng::PointerInput>().Push({.id = 0, .phase = phase, .position = Px(canvasPoint)});
    }

    // A whole stroke, a frame per step: down at `from`, past the drag threshold, to `to`, held a
    // few frames, up.
    void Stroke(eng::Vec2 from, eng::Vec2 to, int holdFrames = 3) {
        Finger(eng::PointerPhase::Down, from);
        Frames(1);
        Finger(eng::PointerPhase::Move, from + (to - from) * 0.5f);
        Frames(1);
        Finger(eng::PointerPhase::Move, to);
        Frames(holdFrames);
        Finger(eng::PointerPhase::Up, to);
        Frames(1);
    }

    DiceScene dice;
    eng::GameObject* canvas = nullptr;
    DiceThrowerAssembly thrower;
};

}  // namespace dice_test
