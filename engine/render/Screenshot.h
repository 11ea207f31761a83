#pragma once
// Saving what the backend drew last as a PNG (screenshots, and the images tests leave to look at).

#include <string>

namespace eng {

class RenderBackend;

// Writes the backend's last frame to `path`; false with the reason in `error` (the null backend has
// no pixels; the file could not be written).
bool SaveScreenshot(RenderBackend& backend, const std::string& path, std::string& error);
// Writes RGBA8 pixels, top row first.
bool WritePng(const std::string& path, int width, int height, const std::string& rgba, std::string& error);

}  // namespace eng
