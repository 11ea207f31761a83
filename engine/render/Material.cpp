/*
 * Takes material ids from one atomic counter, for new materials and clones alike, and keeps float
 * properties in a list searched by name from the front.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}  // namespace

Material::Material(std::string name, Color color, Shading shading)
    : name_(std::move(name)), id_(g_nextMaterialId++), color_(color), shading_(shading) {}

float Material::GetFloat(std::string_view property, float fallback) const {
    for (const auto& [name, value] : floats_)
        if (name == property) return value;
    return fallback;
}

void Material::SetFloat(std::string_view property, float value) {
    // Raised even when the stored value stays the same.
    ++version_;
    for (auto& [name, v] : floats_)
        if (name == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const {
    for (const auto& entry : floats_)
        if (entry.first == property) return true;
    return false;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    // Copying *this copied the id as well, so the clone needs a fresh one to be told apart from
    // its source.
    copy->id_ = g_nextMaterialId++;
    copy->version_ = 1;
    return copy;
}

}  // namespace eng
