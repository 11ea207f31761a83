/*
 * Turns a FILE or FILE:LINE argument into a bonus floor with one layout on it. The line number is
 * split from the path, the file is read and parsed whole, and one layout is picked from the
 * result. Nothing is added to the scene before a layout is found, so a false return leaves the
 * scene as it was.
 */
#include "app/dicelane/BonusPreview.h"

#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bonus/BonusArea.h"
#include "game/bonus/BonusLayoutFile.h"
#include "game/bonus/BonusScene.h"

bool BuildBonusPreview(eng::Scene& scene, const std::string& where, std::string& error) {
    std::string file = where;
    int32_t line = 0;
    // "FILE:LINE" when what follows the last colon is a line number; a plain FILE otherwise.
    if (const size_t colon = where.rfind(':'); colon != std::string::npos && colon + 1 < where.size()) {
        if (eng::ParseNumber(std::string_view(where).substr(colon + 1), line) && line >= 1)
            file = where.substr(0, colon);
        else
            line = 0;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<BonusLayoutLine> layouts = ReadBonusLayouts(text, file);
    const BonusLayoutLine* chosen = nullptr;
    for (const BonusLayoutLine& l : layouts)
        if (line == 0 || l.Line == line) {
            chosen = &l;
            break;
        }
    if (!chosen) {
        error = line ? file + ":" + std::to_string(line) + " holds no layout that can be built"
                     : file + " holds no layout that can be built";
        return false;
    }
    scene.System<eng::PhysicsWorld>();
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    BonusArea area = BonusArea::Build(scene, holder, {0, 0, 0});
    // The list holds just the chosen layout, hence index 0 in Show, which must come after this.
    area.Scene->AreaGroups = {chosen->Layout};
    area.Show(0);
    return true;
}
