/*
 * Registers a factory for each colour's puff and builds the template list from those names.
 * Register has to run before MakeTemplateList, which instantiates by name and leaves out any
 * colour that yields no object.
 */
#include "game/scene/CloudEffectTemplates.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/EffectArt.h"
#include "game/ui/ParticleSystemListener.h"

namespace CloudEffectTemplates {
namespace {
// These texts become each entry's ColorId, which the pool compares exactly, case included.
constexpr std::array<std::string_view, 4> kColors = {"Red", "Green", "Blue", "Yellow"};
}

std::string TemplateName(std::string_view colorText) {
    return "CloudEffect_" + std::string(colorText);
}

void Register(eng::Templates& templates) {
    for (std::string_view color : kColors) {
        const eng::ParticleSystemDef look = EffectArt::CloudPuff(color);
        const std::string name = TemplateName(color);
        templates.Register(name,
                           [name, look](eng::Scene& scene, eng::GameObject* parent) -> eng::GameObject& {
                               // The factory holds its own copies of the name and look, because it
                               // runs after the loop's locals are gone.
                               eng::GameObject& puff = scene.CreateObject(name, parent);
                               puff.AddComponent<eng::ParticleSystem>(look);
                               // CloudEffect::Clone finds this listener on the copy and only has
                               // to set its callback.
                               puff.AddComponent<ParticleSystemListener>();
                               return puff;
                           });
    }
}

std::vector<CloudEffect> MakeTemplateList(eng::Scene& scene, eng::GameObject& holder) {
    std::vector<CloudEffect> list;
    for (std::string_view color : kColors) {
        eng::GameObject* t = scene.Instantiate(TemplateName(color), &holder);
        if (!t) continue;
        CloudEffect& e = list.emplace_back();
        e.ColorId = std::string(color);
        e.Effect = t;
        e.Particle = t->GetComponent<eng::ParticleSystem>();
    }
    return list;
}

}  // namespace CloudEffectTemplates
