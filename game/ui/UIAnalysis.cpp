/*
 * Builds the panel's name map afresh on each call, passing over null entries.
 */
#include "game/ui/UIAnalysis.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIBindError.h"

std::unordered_map<std::string, eng::GameObject*> UIAnalysis::PanelAnalysis() const {
    std::unordered_map<std::string, eng::GameObject*> parts;
    for (eng::GameObject* part : Component) {
        if (!part) continue;
        // emplace leaves an existing entry in place and reports false, which is how a repeated
        // name is noticed; the same object listed twice counts as well.
        if (!parts.emplace(part->Name(), part).second)
            throw UIBindError((Source.empty() ? GetGameObject().Name() : Source) + ": two parts are named \"" +
                              part->Name() + "\" in the name index");
    }
    return parts;
}
