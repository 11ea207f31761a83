#pragma once
// A coin label on the screen: the coin icon on the left, the number on the right and a gap between
// them, the pair centred on the label's own origin whatever the number's width. CoinTip and
// CoinAdaptive lay themselves out with it every frame; the chest's counter writes its number with it.
// Nothing here allocates, and rectangles are written only when they change.

#include <cstdint>

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace CoinLabel {

// With wt the number's width and wi the icon's, h = (wt + wi + midSpace) / 2: the number's centre
// goes to x = h - wt/2 and the icon's to -(h - wi/2); both keep their y. When `fitNumber`, the
// number's rectangle first takes the width of its text. Missing parts lay nothing out.
void LayOut(eng::RectTransform* icon, eng::RectTransform* number, const eng::Text* text, float midSpace,
            bool fitNumber);

// Writes `count` in decimal, only when the text differs.
void SetNumber(eng::Text* text, int64_t count);

}  // namespace CoinLabel
