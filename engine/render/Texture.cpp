/*
 * Keeps images as RGBA bytes and gives each one made here a fresh id. Whether filled with a
 * colour, built from a buffer or loaded from disk, the pixel array ends up holding width x height
 * x 4 bytes with both sizes at least 1. GetPixel and SetPixel index that array by row from the
 * bottom. Writing pixels does not change the version, so Apply has to follow before the renderer
 * uploads them again.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Counting starts at 1, which leaves 0 free to mean no texture, as the backend's picture hash uses
// it. The atomic counter lets textures be made on several threads.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.f));
}

}  // namespace

Texture::Texture(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(NextTextureId()) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(std::move(rgba)),
      id_(NextTextureId()) {
    // Computed from the clamped sizes, so a 0x0 request expects 4 bytes. It is still reported,
    // because the sizes passed in are checked too.
    const size_t expected = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    if (width < 1 || height < 1 || pixels_.size() != expected) {
        Log::Error("Texture: " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                   std::to_string(expected) + " bytes, got " + std::to_string(pixels_.size()) +
                   "; shown as magenta");
        pixels_.assign(expected, 0);
        for (size_t i = 0; i < expected; i += 4) {
            pixels_[i] = 255;
            pixels_[i + 2] = 255;
            pixels_[i + 3] = 255;
        }
    }
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const Color& fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // Our rows run bottom-up, as the screen's y does.
    stbi_set_flip_vertically_on_load_thread(1);
    // The last argument asks for four channels whatever the file holds, so the byte count below is
    // right for grey or RGB images as well.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // Set back straight away, before the failure check, so later loads on this thread are not
    // flipped.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) {
        if (error)
            *error = "cannot read image '" + path +
                     "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    auto tex = std::make_shared<Texture>(w, h, std::move(rgba));
    tex->name = path;
    return tex;
}

// Built on first use and then shared. Other code compares against this very pointer to recognise
// untextured drawing.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1, Color::White());
        t->name = "White";
        return t;
    }();
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // For a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.f, pixels_[i + 1] / 255.f, pixels_[i + 2] / 255.f, pixels_[i + 3] / 255.f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

}  // namespace engine
