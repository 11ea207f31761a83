/*
 * Keeps one map from tag to panel-making function, reached only through Factories, which also
 * hands GameReset the action that empties it.
 */
#include "game/ui/UIPanelRegistry.h"

#include <unordered_map>

#include "game/core/GameReset.h"
#include "game/ui/UIBase.h"

namespace {

std::unordered_map<std::string, UIPanelRegistry::Factory>& Factories() {
    static std::unordered_map<std::string, UIPanelRegistry::Factory> factories;
    GameReset::Register(&factories, [] { factories.clear(); });
    return factories;
}

}  // namespace

void UIPanelRegistry::Register(const std::string& tag, Factory factory) { Factories()[tag] = std::move(factory); }

bool UIPanelRegistry::Has(const std::string& tag) { return Factories().contains(tag); }

std::unique_ptr<UIBase> UIPanelRegistry::Create(const std::string& tag) {
    auto it = Factories().find(tag);
    // An empty factory also gives nullptr here, although Has answers true for its tag.
    return it != Factories().end() && it->second ? it->second() : nullptr;
}
