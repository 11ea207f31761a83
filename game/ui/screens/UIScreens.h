#pragma once
// Everything the game's four screens need before their layouts are built: the panel classes under
// their tags, the layout component kinds the screen layouts name, the coin template the reward
// animation flies and the UI sprites. Call Install() once per scene, before the template holder
// builds the layouts (UIPrefabMgr::Create).

namespace eng {
class Scene;
}

class UIScreens {
public:
    static void Install(eng::Scene& scene);
};
