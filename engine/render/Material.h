#pragma once
// How a surface looks: a shading kind, a colour, an optional texture and named float properties
// (for example "_Fill", the filled fraction of a blood bar). A material is shared through
// MaterialPtr by every renderer that uses it, so changing it changes them all; a renderer that
// needs its own copy asks Renderer::GetMaterial(), which clones the shared one once.
//
// Batching: the GLES backend draws every renderer that shares one mesh and one material with one
// instanced draw call, so units that share their colour's material cost one call per mesh kind.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace eng {

enum class Shading {
    Lit,          // flat-lit by the scene's soft directional light; opaque
    Unlit,        // colour × texture × vertex colour; opaque
    Transparent,  // unlit, alpha blended, drawn after the opaque pass, no depth writes
    FillBar,      // unlit bar: texture u < "_Fill" shows the colour, the rest "_BackColor"-like dim
};

class Material {
public:
    explicit Material(std::string name = "", Color color = Color::White(), Shading shading = Shading::Lit);

    static std::shared_ptr<Material> Make(std::string name, Color color, Shading shading = Shading::Lit) {
        return std::make_shared<Material>(std::move(name), color, shading);
    }

    const std::string& Name() const { return name_; }
    // Unique for the life of the process (a clone gets its own); the backend orders its draws by it.
    uint64_t Id() const { return id_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; ++version_; }
    Shading GetShading() const { return shading_; }
    void SetShading(Shading s) { shading_ = s; ++version_; }
    const TexturePtr& GetTexture() const { return texture_; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); ++version_; }

    // Named float properties; reading one never set gives `fallback`.
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

    // Draw order among transparent materials of the same sorting order (lower first).
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // A separate copy with the same values (named "<name> (Instance)").
    std::shared_ptr<Material> Clone() const;
    uint64_t Version() const { return version_; }

private:
    std::string name_;
    uint64_t id_;
    Color color_;
    Shading shading_;
    TexturePtr texture_;
    std::vector<std::pair<std::string, float>> floats_;
    int renderQueue_ = 0;
    uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
