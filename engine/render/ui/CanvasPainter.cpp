#include "engine/render/ui/CanvasPainter.h"

#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Graphic colours are engine Colors; older layouts kept a Vec4.
[[maybe_unused]] Color ToColor(Vec4 c) { return {c.x, c.y, c.z, c.w}; }
Color ToColor(Color c) { return c; }

// How an element's local rectangle lands on the screen: its world corners (pixels) give the
// centre, the scale per axis and the rotation.
struct Placement {
    Vec2 origin;   // world point of the local origin
    Vec2 axisX;    // world step per local x unit
    Vec2 axisY;    // world step per local y unit
    float rotation;
    Vec2 scale;

    static Placement Of(const RectTransform& rect) {
        Vec3 c[4];
        rect.GetWorldCorners(c);  // lower-left, upper-left, upper-right, lower-right
        const UIRect r = rect.GetRect();
        Placement p;
        const Vec2 ll(c[0]), ul(c[1]), lr(c[3]);
        p.axisX = r.size.x != 0 ? (lr - ll) / r.size.x : Vec2(1, 0);
        p.axisY = r.size.y != 0 ? (ul - ll) / r.size.y : Vec2(0, 1);
        p.origin = ll - p.axisX * r.min.x - p.axisY * r.min.y;
        p.scale = {glm::length(p.axisX), glm::length(p.axisY)};
        p.rotation = std::atan2(p.axisX.y, p.axisX.x);
        return p;
    }
    // A local rectangle as an unrotated quad about its rotated centre.
    void Place(Quad2D& q, Vec2 localMin, Vec2 localMax) const {
        const Vec2 centreLocal = (localMin + localMax) * 0.5f;
        const Vec2 centre = origin + axisX * centreLocal.x + axisY * centreLocal.y;
        const Vec2 half = (localMax - localMin) * 0.5f * scale;
        q.min = centre - half;
        q.max = centre + half;
        q.rotation = rotation;
    }
};

}  // namespace

CanvasPainter::CanvasPainter(Scene& scene) : scene_(scene) { glyphs_.reserve(256); }

CanvasPainter::~CanvasPainter() {
    if (!hooked_) return;
    if (auto* world = scene_.FindSystem<RenderWorld>()) world->RemoveOverlay(this);
}

CanvasPainter& CanvasPainter::Install(Scene& scene) {
    CanvasPainter& p = scene.System<CanvasPainter>();
    if (!p.hooked_) {
        scene.System<RenderWorld>().AddOverlay(&p);
        p.hooked_ = true;
    }
    return p;
}

void CanvasPainter::PaintOverlay(DrawList2D& list, Vec2 screenSize) {
    // Last frame's quads are drawn by now, so the atlases of fonts freed since can go.
    std::erase_if(atlases_, [](const auto& entry) { return entry.second.font.expired(); });
    auto& canvases = scene_.System<CanvasSystem>();
    if (canvases.ScreenSize() != screenSize) canvases.SetScreenSize(screenSize);
    const int before = list.Count();
    canvases.ForEachGraphic([&](Graphic& g, const Canvas&) {
        if (auto* image = dynamic_cast<Image*>(&g)) PaintImage(*image, list);
        else if (auto* text = dynamic_cast<Text*>(&g)) PaintText(*text, list);
    });
    lastQuads_ = list.Count() - before;
}

void CanvasPainter::PaintImage(const Image& image, DrawList2D& list) {
    const RectTransform* rect = image.Rect();
    if (!rect || ToColor(image.color).a <= 0) return;
    const Placement at = Placement::Of(*rect);
    const UIRect full = rect->GetRect();
    Quad2D q;
    q.color = ToColor(image.color);

    const Sprite* sprite = nullptr;
    if (!image.sprite.empty()) {
        sprite = scene_.System<SpriteRegistry>().Find(image.sprite);
        if (!sprite && warned_.insert(image.sprite).second)
            DevLog::Warn("ui", "sprite \"" + image.sprite + "\" is not registered; drawing its shape");
    }
    UIRect part = full;
    Vec4 uv = sprite ? sprite->uv : Vec4(0, 0, 1, 1);
    if (image.type == ImageType::Filled) {
        if (image.fillMethod == FillMethod::Radial360) {
            q.radialAmount = image.FillAmount();
            q.radialOrigin = image.fillOrigin;
            q.radialClockwise = image.fillClockwise;
        } else {
            part = image.FilledRect();
            if (part.size.x <= 0 || part.size.y <= 0) return;
            // The sprite's texture coordinates shrink with the filled part.
            const Vec2 f0 = (part.min - full.min) / glm::max(full.size, Vec2(1e-6f));
            const Vec2 f1 = (part.Max() - full.min) / glm::max(full.size, Vec2(1e-6f));
            uv = {uv.x + (uv.z - uv.x) * f0.x, uv.y + (uv.w - uv.y) * f0.y, uv.x + (uv.z - uv.x) * f1.x,
                  uv.y + (uv.w - uv.y) * f1.y};
        }
    }
    at.Place(q, part.min, part.Max());
    if (sprite) {
        q.kind = QuadKind::Image;
        q.texture = sprite->texture.get();
        q.uv = uv;
    }
    const float unit = at.scale.x;  // pixels per canvas unit
    switch (image.shape) {
        case ImageShape::Rect: q.radius = 0; break;
        case ImageShape::RoundedRect: q.radius = image.cornerRadius * unit; break;
        case ImageShape::Circle: q.radius = 1e6f; break;  // clamped to the half size: a full round
    }
    list.Add(q);
}

const Texture* CanvasPainter::AtlasFor(const Font& font) {
    auto it = atlases_.find(font.Id());
    if (it != atlases_.end()) return it->second.texture.get();
    // The atlas rows go in as they are (top row first), so the font's v (0 at the top) is the
    // texture's v as GL samples it. Coverage becomes alpha over white.
    auto tex = std::make_shared<Texture>("FontAtlas", font.AtlasWidth(), font.AtlasHeight());
    const auto& src = font.AtlasPixels();
    uint8_t* dst = tex->Data();
    for (size_t i = 0; i < src.size(); ++i) {
        dst[i * 4 + 0] = dst[i * 4 + 1] = dst[i * 4 + 2] = 255;
        dst[i * 4 + 3] = src[i];
    }
    tex->Touch();
    return atlases_.emplace(font.Id(), Atlas{font.weak_from_this(), std::move(tex)}).first->second.texture.get();
}

void CanvasPainter::PaintText(const Text& text, DrawList2D& list) {
    const RectTransform* rect = text.Rect();
    const Font* font = text.GetFont();
    if (!rect || !font || text.text.empty() || ToColor(text.color).a <= 0) return;
    const Texture* atlas = AtlasFor(*font);
    const Placement at = Placement::Of(*rect);
    glyphs_.clear();
    text.BuildQuads(glyphs_);
    const Color color = ToColor(text.color);
    for (const GlyphQuad& g : glyphs_) {
        Quad2D q;
        at.Place(q, g.min, g.max);
        q.kind = QuadKind::Glyph;
        q.texture = atlas;
        q.color = color;
        q.uv = {g.uvMin.x, g.uvMax.y, g.uvMax.x, g.uvMin.y};
        list.Add(q);
    }
}

}  // namespace eng
