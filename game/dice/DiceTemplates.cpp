#include "game/dice/DiceTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/DiceArt.h"
#include "game/dice/DiceRay.h"
#include "game/dice/GameDice.h"
#include "game/dice/kit/DiceSides.h"

namespace DiceTemplates {
namespace {

struct DieRecipe {
    std::string_view name;
    DiceType type;
    std::array<int, 6> values;  // +y, −y, +z, −z, +x, −x
};

// Every die keeps opposite sides summing to 7, as real dice do; the catalogue's dice differ in look.
constexpr DieRecipe kDice[] = {
    {PlayerDice, DiceType::None, {1, 6, 2, 5, 3, 4}},
    {"AnimalDice_Cow", DiceType::DiceBaseAnimal, {1, 6, 2, 5, 3, 4}},
    {"AnimalDice_Pig", DiceType::DiceBaseAnimal, {2, 5, 1, 6, 4, 3}},
    {"PlantDice_Sunflower", DiceType::DiceBasePlant, {1, 6, 3, 4, 2, 5}},
    {"PlantDice_Cactus", DiceType::DiceBasePlant, {3, 4, 2, 5, 1, 6}},
    {LuckyDice, DiceType::None, {6, 1, 5, 2, 4, 3}},
};

eng::GameObject& Build(const DieRecipe& recipe, const DiceTuning& tuning, const eng::MeshPtr& mesh,
                       const eng::MaterialPtr& material, eng::Scene& scene, eng::GameObject* parent) {
    eng::GameObject& die = scene.CreateObject(std::string(recipe.name), parent);
    die.SetLayer(GameDice::kDiceLayer);
    die.GetTransform().SetLocalScale({kEdge, kEdge, kEdge});
    die.AddComponent<eng::BoxCollider>();
    eng::RigidbodyDef body = tuning.body;
    body.isKinematic = true;
    body.useGravity = false;
    die.AddComponent<eng::Rigidbody>(body);
    die.AddComponent<DiceSides>(DiceSides::Cube(recipe.values));
    die.AddComponent<DiceRay>();
    auto& look = die.AddComponent<eng::MeshRenderer>(mesh, material);
    look.SetBlobShadow(0.6f);
    GameDice& dice = die.AddComponent<GameDice>();
    dice.DiceType = recipe.type;
    dice.DiceId = std::string(recipe.name);
    dice._minAngularVelocity = tuning.minAngularVelocity;
    dice._maxAngularVelocity = tuning.maxAngularVelocity;
    dice.LandingDrag = tuning.landingDrag;
    dice.LandingAngularDrag = tuning.landingAngularDrag;
    dice.TipSpin = tuning.tipSpin;
    dice.SetEnabled(false);
    return die;
}

}  // namespace

eng::RigidbodyDef BodyDef() {
    // docs/dice.md gives the measurements behind each value.
    return eng::RigidbodyDef{
        .mass = 0.2f,
        .drag = 0.0f,  // the flight follows the aim preview's drag-free path
        .angularDrag = 0.1f,
        .friction = 0.5f,
        .rollingFriction = 0.01f,  // stops a die spinning flat on two contacts
        .spinningFriction = 0.0f,
        .restitution = 0.1f,  // a little bounce; more makes results slower, not fairer
        .ccdMotionThreshold = kEdge * 0.25f,
        .ccdSweptSphereRadius = kEdge * 0.4f,
        .linearSleepingThreshold = 0.1f,
        .angularSleepingThreshold = 0.2f,
        .deactivationTime = 0.15f,
    };
}

void Register(eng::Templates& templates, const DiceTuning& tuning) {
    // One white material for all: the colours are in the meshes, so each kind of die is one batch.
    auto material = eng::Material::Make("Dice", eng::Color::White());
    for (const DieRecipe& recipe : kDice) {
        eng::MeshPtr mesh = DiceArt::MakeMesh(recipe.values, DiceArt::StyleFor(recipe.name));
        templates.Register(
            std::string(recipe.name),
            [&recipe, tuning, mesh, material](eng::Scene& scene, eng::GameObject* parent) -> eng::GameObject& {
                return Build(recipe, tuning, mesh, material, scene, parent);
            });
    }
}

eng::GameObject* MakeTemplateObject(eng::Scene& scene, std::string_view name, eng::GameObject& holder) {
    return scene.Instantiate(name, &holder);
}

}  // namespace DiceTemplates
