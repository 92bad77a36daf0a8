// One thing a camera draws this frame, as the renderer hands it to the backend: a submesh
// with its colour, texture and placement, or a particle system's billboards.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Texture;
class ParticleSystem;
class Drawable;

struct DrawItem {
    enum class Kind { Mesh, Particles };

    Kind kind = Kind::Mesh;
    const Mesh* mesh = nullptr;  // Kind::Mesh
    int subMesh = 0;
    const ParticleSystem* particles = nullptr;  // Kind::Particles
    const Texture* texture = nullptr;           // never null when handed to the backend
    const Drawable* owner = nullptr;
    Matrix4 model{1.f};
    Color color;                                // multiplies the texture
    Vector4 uvScaleOffset{1.f, 1.f, 0.f, 0.f};  // uv' = uv * xy + zw
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool flatShading = false;
    bool doubleSided = false;
    int sortingOrder = 0;
    float distance = 0.f;   // along the camera's forward axis, for sorting
    uint32_t sequence = 0;  // stable tie-break between frames
};

}  // namespace engine
