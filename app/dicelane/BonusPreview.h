#pragma once
// --bonus-preview FILE[:LINE]: the layout on line LINE of FILE (its first layout without a line)
// built on the bonus floor and seen through the floor's camera, as a lucky round shows it. FILE is a
// path on disk, such as the layout editor's save file; its lines are read as the game reads
// "Data/BonusScene", a bad line being reported and skipped.

#include <string>

namespace eng {
class Scene;
}

// Builds the preview into `scene`; false with `error` saying why (no such file, no layout there).
bool BuildBonusPreview(eng::Scene& scene, const std::string& where, std::string& error);
