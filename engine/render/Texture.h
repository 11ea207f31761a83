#pragma once
// A texture generated in code: RGBA8 pixels kept on the CPU, row 0 at the bottom (as GL samples
// it, v = 0 at the bottom). The GLES backend uploads it the first time it is drawn and again
// whenever Version() changes; the null backend never looks at the pixels. Shared between
// materials through TexturePtr.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    // Unique for the life of the process (GPU caches key on it, never on the address).
    uint64_t Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) { filter_ = f; Touch(); }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) { wrap_ = w; Touch(); }
    bool Mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on) { mipmaps_ = on; Touch(); }

    // Pixel (x, y), y counted from the bottom row; out of range reads transparent black and writes
    // nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Raw RGBA8 bytes, width × height × 4, bottom row first. Call Touch() after writing through Data().
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    // Resizes (contents cleared to transparent black).
    void Resize(int width, int height);

    void Touch() { ++version_; }
    uint64_t Version() const { return version_; }

private:
    std::string name_;
    uint64_t id_;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    bool mipmaps_ = false;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
