// Meshes made in code for the low-poly toy look. All are centred on the origin, with smooth
// normals for a soft look (Mesh::Flatten gives facets), texture coordinates, and front faces
// outward. Round shapes turn about the Y axis. Sizes below a small minimum are raised to it.
// Equal shapes made while one is still in use share that mesh: never change a mesh from here;
// change a copy (std::make_shared<Mesh>(*Primitives::Box())), which is a mesh of its own.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Primitives {
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.f));
    /// A box whose edges and corners are rounded with `radius` (clamped to half the smallest
    /// side) in `segments` steps per quarter circle.
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size = Vector3(1.f), float radius = 0.1f,
                                            int segments = 3);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 20, int rings = 12);
    /// `height` is the whole length, caps included (at least 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16,
                                         int capRings = 4);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 20);
    /// Base at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 20);
    /// A ring lying in the XZ plane: `radius` to the tube's centre, `tube` the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24,
                                       int sides = 12);
    /// Facing +Y, in the XZ plane.
    static std::shared_ptr<Mesh> Plane(float width = 1.f, float depth = 1.f, int subdivisions = 1);
    /// Facing -Z (towards an unturned camera), in the XY plane.
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);

    /// A shared 1 x 1 quad (sprites and billboards); never change it.
    static const std::shared_ptr<Mesh>& UnitQuad();
};

}  // namespace engine
