/*
 * Registers a factory that builds one coin under the parent it is given, for the animations to
 * instantiate by name. A scene that already has the template is left as it is, so repeated calls
 * are fine.
 */
#include "game/progress/CoinObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/SpriteArt.h"

void CoinObj::Register(eng::Scene& scene) {
    if (scene.GetTemplates().Has(kTemplate)) return;
    scene.GetTemplates().Register(kTemplate, [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& coin = s.CreateObject("CoinObj", parent);
        auto& rect = coin.AddComponent<eng::RectTransform>();
        rect.SetSizeDelta(eng::Vec2(kSize));
        auto& image = coin.AddComponent<eng::Image>();
        image.sprite = SpriteArt::Coin;
        image.raycastTarget = false;
        return coin;
    });
}
