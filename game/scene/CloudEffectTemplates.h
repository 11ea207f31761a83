#pragma once
// The cloud puff templates, one per team colour, registered by name ("CloudEffect_Red" ...): a
// particle system with the colour's puff look (EffectArt) and the end listener that frees a pooled
// puff. MakeTemplateList builds one template object of each under `holder` (normally inactive) and
// returns the list CloudEffectMgr::EffectPrefab takes.

#include <string>
#include <string_view>
#include <vector>

#include "game/scene/CloudEffect.h"

namespace eng {
class GameObject;
class Scene;
class Templates;
}  // namespace eng

namespace CloudEffectTemplates {

std::string TemplateName(std::string_view colorText);
void Register(eng::Templates& templates);
std::vector<CloudEffect> MakeTemplateList(eng::Scene& scene, eng::GameObject& holder);

}  // namespace CloudEffectTemplates
