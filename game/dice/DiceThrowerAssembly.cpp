/*
 * Creates the thrower's objects in one pass and wires their components to each other. The hand
 * comes first, because its parent and local position place the ring, the controller's root and the
 * aim preview. The root and the preview stay inactive until their references are set, and are
 * switched on at the end. The controller is the hub: it draws dice from the pool, reports to the
 * receiver and is read by the preview.
 */
#include "game/dice/DiceThrowerAssembly.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ArtLibrary.h"
#include "game/dice/CreatePlayerOnRoll.h"
#include "game/dice/DiceControlInfo.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/dice/PlayerPathTipControl.h"

DiceThrowerAssembly DiceThrowerAssembly::Build(eng::Scene& scene, const DiceThrowerDef& def) {
    DiceThrowerAssembly a;
    ArtLibrary& art = scene.System<ArtLibrary>();
    eng::GameObject* parent = def.Parent;

    // The hand: the pool's object, where a die waits and starts its flight.
    if (def.Hand) {
        a.Hand = def.Hand;
        a.Pool = def.Hand->GetComponent<PlayerDiceCache>();
        // The build goes on without a pool: the controller then finds no die to load and the hand
        // stays empty.
        if (!a.Pool) eng::DevLog::Error("dice", def.Hand->Name() + ": the dice hand has no PlayerDiceCache");
        // A given hand's own parent replaces def.Parent, so that its local position, reused below
        // for the other parts, is read in the right frame.
        if (eng::Transform* p = def.Hand->GetTransform().Parent()) parent = &p->GetGameObject();
    } else {
        a.Hand = &scene.CreateObject("DiceHand", parent);
        a.Hand->GetTransform().SetLocalPosition(def.HandPosition);
        // Inactive while the pool is added, so that Dice is already set when the object goes live.
        a.Hand->SetActive(false);
        a.Pool = &a.Hand->AddComponent<PlayerDiceCache>();
        a.Pool->Dice = def.DieTemplate;
        a.Hand->SetActive(true);
    }
    // Read back from the object, since a given hand ignores def.HandPosition. With the default (0,
    // 1, -5.6), ground is (0, 0, -5.6) and the ring sits at y 0.02, just clear of the lane.
    const eng::Vec3 hand = a.Hand->GetTransform().LocalPosition();
    const eng::Vec3 ground{hand.x, 0, hand.z};

    a.Ring = &scene.CreateObject("DiceRing", parent);
    a.Ring->GetTransform().SetLocalPosition(ground + eng::Vec3(0, 0.02f, 0));
    a.Ring->GetTransform().SetLocalScale(eng::Vec3(def.RingScale));
    eng::MaterialPtr fill = ArtLibrary::MakeFillMaterial("DiceRoundFill", def.RingColor, 0.0f);
    a.Ring->AddComponent<eng::MeshRenderer>(art.ProgressRingMesh(), fill);

    a.Marker = &scene.CreateObject("LandingMarker", parent);
    a.Marker->AddComponent<eng::MeshRenderer>(art.LandingMarkerMesh(), art.MarkerMaterial());

    a.Root = &scene.CreateObject("DiceThrower", parent);
    a.Root->GetTransform().SetLocalPosition(ground);
    a.Root->SetActive(false);
    a.Receiver = &a.Root->AddComponent<CreatePlayerOnRoll>();
    a.Control = &a.Root->AddComponent<DiceThrowControl>();
    a.Control->DiceCache = a.Pool;
    a.Control->ResultCallBack = a.Receiver;
    // The same material the ring is drawn with, so the controller's "_Fill" writes show on it
    // directly.
    a.Control->DiceRoundFill = fill;
    a.Info = &a.Root->AddComponent<DiceControlInfo>();
    a.Info->ThrowControl = a.Control;

    // The preview stands where the die waits, so the path drawn is the flight.
    a.Aim = &scene.CreateObject("DicePathTip", parent);
    a.Aim->GetTransform().SetLocalPosition(hand);
    a.Aim->SetActive(false);
    auto& line = a.Aim->AddComponent<eng::LineRenderer>();
    line.SetDotted(true, def.DotSpacing);
    line.SetWidth(def.PathWidth);
    // The second colour keeps 60% of the alpha: the default 0.95 becomes 0.57.
    line.SetColors(def.PathColor,
                   eng::Color(def.PathColor.r, def.PathColor.g, def.PathColor.b, def.PathColor.a * 0.6f));
    a.Path = &a.Aim->AddComponent<DicePathTip>();
    a.Path->VerSpeed = def.VerSpeed;
    a.Path->HorSpeed = def.HorSpeed;
    a.Path->LineDiTrf = a.Marker;
    a.Path->DiceThrowControl = a.Control;
    a.Info->PathShowControl = a.Path;

    if (def.Canvas) {
        scene.System<eng::EventSystem>();
        // The canvas layout has its play area; a bare canvas gets one.
        eng::Transform* existing = def.Canvas->GetTransform().Find("PlayArea");
        a.PlayArea = existing ? &existing->GetGameObject() : &scene.CreateObject("PlayArea", def.Canvas);
        if (!existing) {
            auto& rect = a.PlayArea->AddComponent<eng::RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            auto& image = a.PlayArea->AddComponent<eng::Image>();
            image.color = eng::Color(0, 0, 0, 0);
        }
        a.PlayArea->GetTransform().SetAsFirstSibling();
        // Set for an existing play area too, whose image may have it off; the image made above is
        // fully transparent yet must still take the pointer.
        if (auto* image = a.PlayArea->GetComponent<eng::Image>()) image->raycastTarget = true;
        a.Finger = &a.PlayArea->AddComponent<PlayerPathTipControl>();
        a.Finger->DisRate = def.DisRate;
        a.Path->PathTipControl = a.Finger;
    }

    // The controller's root goes live before the preview that refers to it.
    a.Root->SetActive(true);
    a.Aim->SetActive(true);
    return a;
}
