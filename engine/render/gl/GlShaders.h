// The GLSL ES 3.00 sources of the backend's programs (also valid WebGL 2) and the attribute
// locations their vertex buffers use.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

namespace engine::glsl {

inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
inline constexpr GLuint kColor = 3;

/// A byte offset into the bound buffer, in the pointer type GL takes it as.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

/// Lights one draw takes into account; the nearest ones win when there are more.
inline constexpr int kMaxLights = 8;

/// How a surface program lights its pixels.
enum class SurfaceLighting {
    Unlit,   // the colour as it is
    Sun,     // ambient and at most one directional light, without a loop
    Lights,  // ambient and up to kMaxLights directional, point and spot lights
};

/// One compiled form of the surface program.
struct SurfaceVariant {
    SurfaceLighting lighting = SurfaceLighting::Sun;
    bool flat = false;      // lit by each triangle's own face
    bool textured = false;  // false: the material's colour alone, no texture read
};

/// Meshes and sprites: texture x colour, optionally lit. The bodies lack the version line:
/// SurfaceSource puts it and the variant's defines in front.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
std::string SurfaceSource(const char* body, const SurfaceVariant& variant);
/// Screen-space triangles and particle billboards: texture x vertex colour.
extern const char* const kColoredVertex;
extern const char* const kColoredFragment;
/// One direction of a separable Gaussian blur over a full-screen triangle.
extern const char* const kBlurVertex;
extern const char* const kBlurFragment;
/// Copies the finished frame to the window, scaled to it.
extern const char* const kCopyFragment;

}  // namespace engine::glsl
