#pragma once
// The unit templates: the nine enemy size classes and the player's "Stickman_x1.5", registered by
// name in the scene's template registry ("Enemy/Stickman_x2", "Player/Stickman_x1.5") and built as
// template objects named after their class, which is how StickmanCreator finds and copies them.
//
// A unit's root carries StickmanInfo, its CharacterController and its fighter (PlayerAi, EnemyAi for
// an enemy class of one blood, StickmanAiDirectly with the class's blood for the bigger ones);
// enemies also carry the defeat line's FailedListener. Its first child, "Body", carries
// the animator (walk, idle, run, cheer; triggers "Idle", "GoHead", "CheerUp") and the skinned figure
// in the side's colour material. The root's scale is the class's size; the controller's radius and
// height are in the figure's own units, so they grow with it.
//
// Per-class values come from StickmanTemplatesDef; DefaultDef() holds the game's, and the scene's
// tunables file may replace any of them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class StickmanCreator;

struct StickmanClassDef {
    std::string sizeClass;  // "Stickman_x2.5"
    float scale = 0.5f;     // uniform local scale of the root
    float radius = 0.28f;   // controller radius, figure units
    float height = 1.0f;    // controller height, figure units (the figure is 1 tall)
    float moveSpeed = 1.5f;
    float moveRate = 1.0f;
};

struct StickmanTemplatesDef {
    std::vector<StickmanClassDef> enemies;  // one per size class
    StickmanClassDef player;                // "Stickman_x1.5"
    int layer = 0;                          // the units' physics layer
    uint32_t heardLayers = 0xffffffffu;     // the layers whose contacts a unit hears as it walks
    float stayTime = 0.5f;                  // seconds an enemy may stay beyond the defeat line
    float blobShadow = 0.36f;               // shadow radius under a unit of scale 1
    // Called on each enemy unit built from these templates, after its behaviour: what the layers
    // above the crowd add to it (a die's strike on a big one).
    std::function<void(eng::GameObject&)> onEnemyBuilt;
};

namespace StickmanTemplates {

StickmanTemplatesDef DefaultDef();
// Registers every template of `def` in the scene's registry (using the scene's ArtLibrary).
void Register(eng::Scene& scene, const StickmanTemplatesDef& def = DefaultDef());
// Builds one template object of each registered class under `holder` (normally inactive, so they
// stay out of play) and hands them and the four team materials to `creator`.
// The boss unit, a scene object of its own (never a template): the figure of class `c` with the
// boss's body, its behaviour, the defeat line's listener and the blood bar `barHeight` above its
// feet (in figure units), turned to the camera.
eng::GameObject& BuildBoss(eng::Scene& scene, eng::GameObject* parent, const StickmanClassDef& c,
                           const StickmanTemplatesDef& def = DefaultDef(), float barHeight = 1.35f);
void Configure(eng::Scene& scene, eng::GameObject& holder, StickmanCreator& creator,
               const StickmanTemplatesDef& def = DefaultDef());

}  // namespace StickmanTemplates
