/*
 * Keeps factories by name for Scene::Instantiate to look up and run.
 */
#include "engine/core/Templates.h"

namespace eng {

// A repeated name replaces the earlier factory.
void Templates::Register(std::string name, TemplateFactory factory) { factories_[std::move(name)] = std::move(factory); }

bool Templates::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// The pointer survives later insertions and rehashing, but not Clear().
const TemplateFactory* Templates::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace eng
