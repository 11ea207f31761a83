/*
 * Fetches the backend's last frame as RGBA bytes and has stb_image_write encode them as a PNG.
 * Either step can fail, and then the reason goes into the caller's error string.
 */
#include "engine/render/Screenshot.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/render/RenderBackend.h"

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::string& rgba, std::string& error) {
    // The size is worked out in size_t, so a large image cannot overflow int; 1920 by 1080 needs
    // 8,294,400 bytes. A longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = path + ": no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = path + ": could not be written";
        return false;
    }
    return true;
}

bool SaveScreenshot(RenderBackend& backend, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::string rgba;
    if (!backend.ReadPixels(w, h, rgba)) {
        error = std::string("the ") + backend.Name() + " backend has no pixels to save";
        return false;
    }
    return WritePng(path, w, h, rgba, error);
}

}  // namespace eng
