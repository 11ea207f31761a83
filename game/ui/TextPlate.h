#pragma once
// A line of text on a dark rounded plate that takes no taps, so it reads over the light lane and
// never stands in the way of a finger: the save notice and the chest's coin count use it.

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

struct TextPlateDef {
    eng::Vec2 size;      // the plate's size in canvas units; its ends are fully rounded
    float alpha = 0.7f;  // how dark the plate is
    const char* labelName = "Label";
};

// Puts the plate on `plate` (which has its RectTransform, sized def.size) and a label filling it,
// centred; returns the label's text for the caller to set its size, colour and words.
eng::Text& AddTextPlate(eng::Scene& scene, eng::GameObject& plate, const TextPlateDef& def);
