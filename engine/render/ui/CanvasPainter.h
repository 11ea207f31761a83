#pragma once
// Draws the UI canvases of a scene in the renderer's 2D layer: every visible Image and Text in the
// canvas system's draw order (sorting roots by sortingOrder; parents before children, later
// siblings on top). Images draw their named sprite (SpriteRegistry) or their shape -- rectangle,
// rounded rectangle, circle -- tinted by their colour, filled horizontally, vertically or radially;
// texts draw their glyphs from the font's atlas, uploaded once per font as a texture and let go at
// the first paint after the font is freed. Elements keep their rotation and scale.
//
// Install() makes one painter per scene and hooks it into the RenderWorld; it also keeps the canvas
// system's screen size equal to the renderer's. An Image naming a sprite that is not registered is
// a dev-log warning once per name, and draws its shape.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace eng {

class Scene;
class Image;
class Graphic;
class Font;

class CanvasPainter : public SceneSystem, public OverlaySource {
public:
    explicit CanvasPainter(Scene& scene);
    ~CanvasPainter() override;

    // The scene's painter, made and hooked into the scene's RenderWorld on first call.
    static CanvasPainter& Install(Scene& scene);

    void PaintOverlay(DrawList2D& list, Vec2 screenSize) override;
    int OverlayOrder() const override { return 100; }

    // Quads the last paint produced (for tests and the benchmark).
    int LastQuadCount() const { return lastQuads_; }
    // Font atlases held (for tests).
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }

private:
    void PaintImage(const Image& image, DrawList2D& list);
    void PaintText(const Text& text, DrawList2D& list);
    const Texture* AtlasFor(const Font& font);

    Scene& scene_;
    bool hooked_ = false;
    int lastQuads_ = 0;
    std::vector<GlyphQuad> glyphs_;
    // By font id, never by address: a new font may be made where a freed one lived.
    struct Atlas {
        std::weak_ptr<const Font> font;  // the atlas goes once the font is gone
        TexturePtr texture;
    };
    std::unordered_map<uint64_t, Atlas> atlases_;
    std::unordered_set<std::string> warned_;
};

}  // namespace eng
