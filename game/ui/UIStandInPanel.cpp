/*
 * Puts a plain panel under the tags that have none, and lets that panel do no more than switch its
 * object on and off and destroy it at the end.
 */
#include "game/ui/UIStandInPanel.h"

#include "engine/core/Scene.h"
#include "game/ui/UIPanelRegistry.h"

int UIStandInPanel::RegisterWhereMissing(const std::vector<std::string>& tags) {
    int taken = 0;
    for (const std::string& tag : tags) {
        // A tag that already has a panel keeps it and is not counted.
        if (UIPanelRegistry::Has(tag)) continue;
        UIPanelRegistry::Register<UIStandInPanel>(tag);
        ++taken;
    }
    return taken;
}

void UIStandInPanel::OnCreate(const std::string& UITag) {
    UsePanelTemplate(UITag);
    SetPanelLayer(UILayer::Low);
    ReceiveMessage();
}

void UIStandInPanel::OnShow() {
    if (ThisPanel()) ThisPanel()->SetActive(true);
}

void UIStandInPanel::OnHide() {
    if (ThisPanel()) ThisPanel()->SetActive(false);
}

void UIStandInPanel::OnDestroy() {
    if (ThisPanel()) ThisPanel()->GetScene().Destroy(*ThisPanel());
}
