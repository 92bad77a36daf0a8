/*
 * Keeps a mesh's derived data in step with its public arrays. Callers edit the arrays directly and
 * then call Apply, which repairs the index list and submesh ranges, fills normals if their count
 * is off, recomputes the bounds and raises version_. Flatten rebuilds the arrays and does its own
 * bounds and version step, while the two Recalculate methods leave version_ alone. The pair of id_
 * and version_ tells which mesh this is and whether its contents have moved on.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The atomic counter gives distinct ids even when meshes are built on several threads. Ids start
// at 1, so 0 is not handed out.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// version_ is not copied: the new mesh starts again at 1 under its fresh id.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      triangles(other.triangles),
      subMeshes(other.subMeshes),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

// Assignment keeps this mesh's id_ and raises version_ instead, because it is the same mesh with
// new contents.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    triangles = other.triangles;
    subMeshes = other.subMeshes;
    bounds_ = other.bounds_;
    ++version_;
    return *this;
}

void Mesh::Apply() {
    const size_t n = vertices.size();
    size_t dropped = 0;
    std::vector<uint32_t> kept;
    kept.reserve(triangles.size());
    // Rounds down to full triples: with 8 indices whole is 6, and the last two are not read as a
    // triangle.
    const size_t whole = triangles.size() - triangles.size() % 3;
    for (size_t i = 0; i < whole; i += 3) {
        if (triangles[i] >= n || triangles[i + 1] >= n || triangles[i + 2] >= n) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), triangles.begin() + static_cast<long>(i),
                    triangles.begin() + static_cast<long>(i) + 3);
    }
    if (dropped > 0 || whole != triangles.size()) {
        Log::Error("Mesh '" + name + "': dropped " + std::to_string(dropped) +
                   " triangles with indices past its " + std::to_string(n) + " vertices" +
                   (whole != triangles.size() ? " and a partial triangle" : ""));
        triangles = std::move(kept);
        // The ranges counted positions in the old list, so after a removal they no longer fit; the
        // mesh falls back to one submesh.
        subMeshes.clear();
    }
    // firstIndex is clamped first so that the subtraction cannot wrap. With 12 indices, a range of
    // 9 and 6 becomes 9 and 3, and one starting at 20 becomes 12 and 0.
    for (SubMesh& s : subMeshes) {
        s.firstIndex = std::min<uint32_t>(s.firstIndex, static_cast<uint32_t>(triangles.size()));
        s.indexCount =
            std::min<uint32_t>(s.indexCount, static_cast<uint32_t>(triangles.size()) - s.firstIndex);
    }
    // Only a wrong count triggers this. After moving vertices without changing their number, call
    // RecalculateNormals yourself if the old normals no longer suit.
    if (normals.size() != n) RecalculateNormals();
    if (!uv.empty() && uv.size() != n) uv.resize(n, Vector2(0.f));
    RecalculateBounds();
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: larger faces weigh more.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) {
        const float len = glm::length(v);
        // Vertices used by no triangle, or only by collapsed ones, have no direction to normalise
        // and get straight up.
        v = len > 1e-12f ? v / len : Vector3(0, 1, 0);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::Flatten() {
    std::vector<Vector3> v;
    std::vector<Vector3> nrm;
    std::vector<Vector2> tex;
    std::vector<uint32_t> tri;
    v.reserve(triangles.size());
    nrm.reserve(triangles.size());
    tri.reserve(triangles.size());
    // Texture coordinates are carried over only when there is one per vertex; otherwise the result
    // has none.
    const bool hasUv = uv.size() == vertices.size();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t idx[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
        if (idx[0] >= vertices.size() || idx[1] >= vertices.size() || idx[2] >= vertices.size()) continue;
        Vector3 face = glm::cross(vertices[idx[1]] - vertices[idx[0]], vertices[idx[2]] - vertices[idx[0]]);
        const float len = glm::length(face);
        face = len > 1e-12f ? face / len : Vector3(0, 1, 0);
        for (uint32_t k : idx) {
            tri.push_back(static_cast<uint32_t>(v.size()));
            v.push_back(vertices[k]);
            nrm.push_back(face);
            if (hasUv) tex.push_back(uv[k]);
        }
    }
    vertices = std::move(v);
    normals = std::move(nrm);
    uv = std::move(tex);
    triangles = std::move(tri);
    RecalculateBounds();
    ++version_;
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
    // An index outside the list yields an empty range, so nothing is drawn for it.
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(index)];
}

}  // namespace engine
