// An offscreen image the backend draws into: an RGBA colour texture with an optional depth
// buffer, recreated when the screen's size changes.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget() { Release(); }
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// Makes the target `width` x `height` (at least 1 x 1); nothing happens when it already is.
    /// False with the reason in `error` when the device refuses.
    bool Ensure(int width, int height, bool withDepth, std::string* error);
    void Release();

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
