// An image in memory (RGBA, 8 bits a channel, rows bottom-up) that the renderer uploads to the
// graphics device when it first draws it and again after each Apply(). Textures are shared by
// materials, sprites and user-interface images through std::shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    /// A texture of `width` x `height` filled with one colour. Sizes below 1 become 1.
    Texture(int width, int height, const Color& fill = Color::Clear());
    /// Takes RGBA pixels, bottom row first; a buffer of the wrong length is replaced by
    /// magenta with an error line (a missing image shows, it does not crash).
    Texture(int width, int height, std::vector<uint8_t> rgba);

    static std::shared_ptr<Texture> Create(int width, int height, const Color& fill = Color::Clear());
    /// Reads a PNG (or any image stb_image knows); nullptr and `error` set when it cannot.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    /// One shared opaque white pixel: what untextured things sample.
    static const std::shared_ptr<Texture>& White();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA bytes, bottom row first. After changing them call Apply().
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& c);
    /// Marks the pixels changed so that the next draw uploads them again.
    void Apply() { ++version_; }

    /// Unique for the process; the backend keys its device copies by it.
    uint64_t id() const { return id_; }
    /// Changes with every Apply() and with filter or wrap changes the backend should see.
    uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
