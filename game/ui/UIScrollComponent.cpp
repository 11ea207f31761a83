/*
 * Reads an item's place from its rectangle and switches the rectangle's game object on and off;
 * without a rectangle, Show and Hide leave IsShow as it was.
 */
#include "game/ui/UIScrollComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

float UIScrollComponent::YPosition() const { return ThisRect ? ThisRect->AnchoredPosition().y : 0.0f; }
float UIScrollComponent::XPosition() const { return ThisRect ? ThisRect->AnchoredPosition().x : 0.0f; }

void UIScrollComponent::Show() {
    if (!ThisRect) return;
    IsShow = true;
    ThisRect->GetGameObject().SetActive(true);
}

void UIScrollComponent::Hide() {
    if (!ThisRect) return;
    IsShow = false;
    ThisRect->GetGameObject().SetActive(false);
}
