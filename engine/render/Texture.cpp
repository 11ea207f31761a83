/*
 * Holds a texture's pixels in one byte array and raises its version on each change made through
 * its methods, which tells a GPU copy that it is out of date.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), id_(g_nextTextureId++) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Negative sizes were raised to 0 above, which leaves an empty array.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Touch();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Color::Byte(c.r);
    p[1] = Color::Byte(c.g);
    p[2] = Color::Byte(c.b);
    p[3] = Color::Byte(c.a);
    Touch();
}

void Texture::Fill(Color c) {
    const uint8_t px[4] = {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
    Touch();
}

}  // namespace eng
