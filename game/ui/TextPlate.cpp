/*
 * Turns an existing object into a backing plate and hangs a stretched label under it.
 */
#include "game/ui/TextPlate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

eng::Text& AddTextPlate(eng::Scene& scene, eng::GameObject& plate, const TextPlateDef& def) {
    auto& back = plate.AddComponent<eng::Image>();
    back.shape = eng::ImageShape::RoundedRect;
    // Half the height makes each end a semicircle: a plate 64 high gets a radius of 32.
    back.cornerRadius = def.size.y / 2;
    back.color = eng::Color{0.08f, 0.08f, 0.1f, def.alpha};
    back.raycastTarget = false;

    eng::GameObject& label = scene.CreateObject(def.labelName, &plate);
    auto& labelRect = label.AddComponent<eng::RectTransform>();
    // Anchors on opposite corners with a zero size delta keep the label exactly as large as the
    // plate.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<eng::Text>();
    text.alignment = eng::TextAnchor::MiddleCenter;
    return text;
}
