// What draws the renderer's frame on a device. The OpenGL ES backend lives in render/gl/;
// NullRenderBackend serves headless runs, where nothing is drawn but cameras and culling work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh;
class Renderer;
class Texture;

/// What the last frame asked of the device.
struct RenderCounts {
    int drawCalls = 0;
    int64_t triangles = 0;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual const char* name() const = 0;
    /// Draws a frame: the cameras in depth order, then the screen-space list.
    virtual void Render(Renderer& renderer) = 0;
    /// The last frame drawn, RGBA, bottom row first; false with `error` when it cannot.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) = 0;
    /// Draw calls and triangles of the last frame (for a backend without a device: what it
    /// would have drawn).
    virtual RenderCounts lastCounts() const = 0;
    /// Makes the device copy of a mesh or texture now, ahead of its first draw (nothing where
    /// there is no device).
    virtual void Prepare(const Mesh&) {}
    virtual void Prepare(const Texture&) {}
};

}  // namespace engine
