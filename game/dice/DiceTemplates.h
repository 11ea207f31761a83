#pragma once
// The die templates of the game, registered by name in the scene's template registry:
//   "PlayerDice"                   the player's die: six sides 1-6, opposite sides summing to 7;
//   "AnimalDice_Cow", "AnimalDice_Pig"       catalogue dice of kind DiceBaseAnimal;
//   "PlantDice_Sunflower", "PlantDice_Cactus" catalogue dice of kind DiceBasePlant;
//   "LuckyDice"                    the lucky die.
// Each is a 0.5-unit cube on layer 9 with a box collider, a rigid body tuned to settle quickly and
// fairly (docs/dice.md says why each value is what it is), the kit's side definitions, a DiceRay, a
// look from the art (DiceArt, a style per template) and a GameDice, which starts switched off (the die waits
// in a hand until thrown). Templates are built kinematic and weightless, as a die in the hand is.

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
class GameObject;
class Scene;
class Templates;
}  // namespace eng

namespace DiceTemplates {

inline constexpr std::string_view PlayerDice = "PlayerDice";
inline constexpr std::string_view LuckyDice = "LuckyDice";
inline constexpr std::array<std::string_view, 4> Catalogue = {"AnimalDice_Cow", "AnimalDice_Pig",
                                                              "PlantDice_Sunflower", "PlantDice_Cactus"};

inline constexpr float kEdge = 0.5f;  // edge length of every die

// The body every die is made with.
eng::RigidbodyDef BodyDef();
// Spin bounds of a thrown die (radians per second, per axis). The recycle orientations favour some
// faces on top; the spin must turn the die far enough, in the flight of a throw from a hand 1 unit
// above the lane (about 0.8 s to the first contact), that this start does not show in the results.
// Wider is not fairer: a very fast spin turns the die a random angle, which leaves the start face up
// more often than a sixth of the time. Retune for another hand height (docs/dice.md).
inline constexpr float kMaxSpin = 5.5f;

// What the templates are made with; the defaults are the game's. Tools that measure other settings
// register the templates with their own.
struct DiceTuning {
    eng::RigidbodyDef body = BodyDef();
    eng::Vec3 minAngularVelocity{-kMaxSpin, -kMaxSpin, -kMaxSpin};
    eng::Vec3 maxAngularVelocity{kMaxSpin, kMaxSpin, kMaxSpin};
    float landingDrag = 1.2f;
    float landingAngularDrag = 1.0f;
    float tipSpin = 4.0f;
};

void Register(eng::Templates& templates, const DiceTuning& tuning = {});
// Builds one template object of each registered die under `holder` (normally an inactive object,
// so the template objects stay out of play); returns the one named `name`, or nullptr.
eng::GameObject* MakeTemplateObject(eng::Scene& scene, std::string_view name, eng::GameObject& holder);

}  // namespace DiceTemplates
