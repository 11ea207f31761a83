/*
 * Lays out an icon and a number as one centred pair, and writes the number's digits. Setters are
 * called only on a difference, so an unchanged label costs just the comparisons.
 */
#include "game/progress/CoinLabel.h"

#include <charconv>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CoinLabel {

namespace {

// Centred on the label's origin, so that an x is measured from it.
void Centre(eng::RectTransform& r) {
    const eng::Vec2 mid{0.5f, 0.5f};
    if (r.AnchorMin() != mid || r.AnchorMax() != mid) {
        // Read before the anchors move, because a stretched rectangle's size depends on them; once
        // they coincide, the size delta is the whole size.
        const eng::Vec2 size = r.Size();
        r.SetAnchors(mid, mid);
        r.SetSizeDelta(size);
    }
    if (r.Pivot() != mid) r.SetPivot(mid);
}

void PlaceX(eng::RectTransform& r, float x) {
    eng::Vec2 p = r.AnchoredPosition();
    if (p.x == x) return;
    p.x = x;
    r.SetAnchoredPosition(p);
}

}  // namespace

void LayOut(eng::RectTransform* icon, eng::RectTransform* number, const eng::Text* text, float midSpace,
            bool fitNumber) {
    if (!icon || !number) return;
    Centre(*icon);
    Centre(*number);
    if (fitNumber && text) {
        const float w = text->PreferredWidth();
        if (number->SizeDelta().x != w) number->SetSizeDelta({w, number->SizeDelta().y});
    }
    // Measured after the fit above. With wt 60, wi 40 and a gap of 10, h is 55: the number spans
    // -5 to 55 and the icon -55 to -15.
    const float wt = number->Size().x, wi = icon->Size().x;
    const float h = (wt + wi + midSpace) / 2;
    PlaceX(*number, h - wt / 2);
    PlaceX(*icon, -(h - wi / 2));
}

void SetNumber(eng::Text* text, int64_t count) {
    if (!text) return;
    // The longest int64_t takes 20 characters with its minus sign, so the conversion always fits.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, count).ptr;
    const std::string_view digits(buf, static_cast<size_t>(end - buf));
    if (text->text != digits) text->text.assign(digits);
}

}  // namespace CoinLabel
