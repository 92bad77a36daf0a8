// Triangles in memory with normals and texture coordinates, uploaded by the backend when first
// drawn and again after Apply(). Meshes are shared between renderers through std::shared_ptr.
//
// Winding: a triangle is front-facing when its corners run clockwise as the viewer sees them,
// so its outward normal is cross(b - a, c - a) in the engine's left-handed space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    /// A range of `triangles` drawn with one material.
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    Mesh();
    /// A copy is a mesh of its own (its own id), so it can be changed apart from the original.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // one per vertex, or empty (then computed by Apply)
    std::vector<Vector2> uv;          // one per vertex, or empty (zero)
    std::vector<uint32_t> triangles;  // three indices per triangle
    /// Empty: the whole index list is one submesh.
    std::vector<SubMesh> subMeshes;

    /// Checks the data, fills missing normals, recomputes the bounds and marks the mesh
    /// changed. Indices out of range drop their triangle with an error line.
    void Apply();
    /// Smooth normals: the area-weighted average of the faces that share each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Gives every triangle its own corners and its face normal: the faceted low-poly look.
    void Flatten();

    const Bounds& bounds() const { return bounds_; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    size_t triangleCount() const { return triangles.size() / 3; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
