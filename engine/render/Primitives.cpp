/*
 * Generates the basic shapes as indexed meshes. Round shapes describe a profile that Lathe turns
 * about Y, while boxes, planes and quads lay out vertex grids. Both routes end in Finish, which
 * fixes the winding, applies the mesh and looks for an equal one already in use. A returned mesh
 * may thus belong to several callers, so copy it before changing it.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// Zero and negative sizes are raised to this, which also keeps the texture coordinate divisions in
// RoundedBox away from zero.
constexpr float kMinSize = 1e-4f;

// Turns every triangle so that its face agrees with the normals of its corners: the generators
// then need not care about winding.
void OrientOutward(Mesh& m) {
    // Needs valid indices and a normal for each vertex, since it reads both unchecked.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // Summing the three normals lets the corners decide together. Swapping two corners
        // reverses the cross product and so the facing.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.f)
            std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    }
}

// The three vertices must already be in the mesh, because their positions decide whether the
// triangle is kept.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // Triangles that collapse to a line (at a pole, between duplicated rings) are dropped.
    const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // Compares the squared length, which saves a square root: the limit is a cross product of
    // length 1e-8.
    if (glm::dot(face, face) < 1e-16f) return;
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Expects (columns + 1) x (rows + 1) vertices from base on, stored row by row. With two columns
// and base 0 the first quad has corners 0, 1, 3, 4 and gives triangles 0-3-4 and 0-4-1.
void AddGridQuads(Mesh& m, uint32_t base, int columns, int rows) {
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const uint32_t a = base + static_cast<uint32_t>(j * (columns + 1) + i);
            const uint32_t b = a + 1, c = a + static_cast<uint32_t>(columns + 1), d = c + 1;
            AddTriangle(m, a, c, d);
            AddTriangle(m, a, d, b);
        }
}

template <class T>
void HashBytes(uint64_t& h, const std::vector<T>& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(v.data());
    // FNV-1a over the raw bytes, so T must have no padding. Values that compare equal but differ
    // in bits, such as 0 and -0, hash apart; that merely costs a chance to share.
    for (size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ b[i]) * 1099511628211ull;
}

// The hash covers only vertices and triangles, and hashes can collide, so the full comparison
// decides. It also rejects a registered mesh whose arrays were edited after it was made.
bool SameShape(const Mesh& a, const Mesh& b) {
    return a.name == b.name && a.vertices == b.vertices && a.normals == b.normals && a.uv == b.uv &&
           a.triangles == b.triangles;
}

// A room holds many equal boxes and spheres: equal shapes share one mesh, in memory and on the
// device. Only shapes still in use are found again.
std::shared_ptr<Mesh> Shared(std::shared_ptr<Mesh> m) {
    static std::mutex mutex;
    static std::unordered_multimap<uint64_t, std::weak_ptr<Mesh>> made;
    static size_t pruneAt = 256;
    uint64_t h = 14695981039346656037ull;
    HashBytes(h, m->vertices);
    HashBytes(h, m->triangles);
    // One lock spans the search and the insertion, so two threads building the same shape cannot
    // both register it. Hashing is done before, outside the lock.
    const std::lock_guard lock(mutex);
    const auto [first, last] = made.equal_range(h);
    for (auto it = first; it != last; ++it)
        if (std::shared_ptr<Mesh> existing = it->second.lock(); existing && SameShape(*existing, *m))
            return existing;
    if (made.size() >= pruneAt) {
        std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
        // The threshold follows the number of live entries: 300 survivors put the next sweep at
        // 600. This keeps sweeps rare as the table grows.
        pruneAt = std::max<size_t>(256, made.size() * 2);
    }
    // Stored as a weak pointer, so the table does not keep a mesh alive.
    made.emplace(h, m);
    return m;
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    // The order matters: the name is part of the comparison in Shared, orientation changes the
    // triangles that are hashed, and Apply sets the bounds before anyone else can receive the
    // mesh.
    m->name = name;
    OrientOutward(*m);
    m->Apply();
    return Shared(std::move(m));
}

// A profile in the (radius, y) half-plane, turned about Y.
struct ProfilePoint {
    float radius, y;
    // Two profile points at the same place with different normals make a hard edge; a single point
    // makes a smooth one.
    float nr, ny;  // outward normal in the profile plane
    float v;       // texture coordinate along the profile
};

// Makes one ring of vertices per profile point and joins neighbouring rings with quads. Rings at
// the same place or on the axis yield collapsed triangles, which AddTriangle discards. A cylinder
// of 16 segments has 6 rings of 17 vertices and keeps 64 triangles: 16 for each cap and 32 for the
// side.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments, const char* name) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    const auto ring = static_cast<uint32_t>(segments + 1);  // the seam is doubled for the texture
    for (const ProfilePoint& p : profile) {
        // The last step repeats the position of the first but has u = 1 instead of 0, so the
        // texture does not run backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            m->vertices.push_back({p.radius * ca, p.y, p.radius * sa});
            m->normals.push_back(glm::normalize(Vector3(p.nr * ca, p.ny, p.nr * sa)));
            m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments), p.v});
        }
    }
    for (uint32_t k = 0; k + 1 < profile.size(); ++k)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = k * ring + s, b = a + 1, c = a + ring, d = c + 1;
            AddTriangle(*m, a, c, d);
            AddTriangle(*m, a, d, b);
        }
    return Finish(std::move(m), name);
}

// Points of an arc of the profile: angle from `from` to `to` (radians, 0 = outward, +pi/2 = up)
// around (0, centreY) with radius r.
void Arc(std::vector<ProfilePoint>& out, float centreY, float r, float from, float to, int steps, float v0,
         float v1) {
    // Adds steps + 1 points, both ends included. steps must be at least 1, or the division below
    // has a zero divisor.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = math::Lerp(from, to, t);
        out.push_back(
            {r * std::cos(a), centreY + r * std::sin(a), std::cos(a), std::sin(a), math::Lerp(v0, v1, t)});
    }
}

// Grid coordinates along one axis of a rounded box: the rounded ends spaced by equal angles,
// a single span across the flat middle.
std::vector<float> RoundedAxis(float half, float r, int segments) {
    // For half 1, r 0.5 and two segments the grid is -1, -0.707, -0.5, 0.5, 0.707, 1. The tangent
    // turns equal angles from 0 to 45 degrees into distances, so the points are evenly spaced once
    // RoundedBox projects them onto the arc.
    const float inner = half - r;
    std::vector<float> c;
    for (int k = segments; k >= 0; --k)
        c.push_back(-inner -
                    r * std::tan(0.25f * math::kPi * static_cast<float>(k) / static_cast<float>(segments)));
    for (int k = 0; k <= segments; ++k) {
        const float v =
            inner + r * std::tan(0.25f * math::kPi * static_cast<float>(k) / static_cast<float>(segments));
        if (k == 0 && inner <= 1e-6f) continue;  // no flat middle: the two ends meet at 0
        c.push_back(v);
    }
    return c;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
    // With radius 0 each face is a single quad with its own four corners, 24 vertices in all,
    // which keeps the edges sharp.
    return RoundedBox(size, 0.f, 1);
}

std::shared_ptr<Mesh> Primitives::RoundedBox(const Vector3& sizeIn, float radius, int segments) {
    const Vector3 half = glm::max(sizeIn, Vector3(kMinSize)) * 0.5f;
    // The radius cannot exceed half the shortest side; a cube at that limit becomes a sphere.
    const float r = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
    segments = r > 0.f ? std::max(1, segments) : 0;
    const Vector3 inner = half - Vector3(r);
    std::array<std::vector<float>, 3> axes;
    for (int a = 0; a < 3; ++a)
        axes[a] = r > 0.f ? RoundedAxis(half[a], r, segments) : std::vector<float>{-half[a], half[a]};

    auto m = std::make_shared<Mesh>();
    // Six faces: the fixed axis and its sign, and the two axes the face's grid runs along.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.f, 1.f}) {
            // Each face owns its vertices, since texture coordinates differ between faces even
            // where positions meet.
            const auto base = static_cast<uint32_t>(m->vertices.size());
            const std::vector<float>& cu = axes[u];
            const std::vector<float>& cv = axes[v];
            for (float y : cv)
                for (float x : cu) {
                    Vector3 p;
                    p[axis] = sign * half[axis];
                    p[u] = x;
                    p[v] = y;
                    // q is the nearest point of the inner box, and the vertex is placed at
                    // distance r from it towards p. With half 1 and r 0.5, p = (1, 1, 0) gives q =
                    // (0.5, 0.5, 0) and a vertex near (0.854, 0.854, 0). On the flat part n is the
                    // face's own axis and p stays where it is.
                    const Vector3 q = glm::clamp(p, -inner, inner);
                    Vector3 n = p - q;
                    if (r <= 0.f || glm::length(n) < 1e-9f) {
                        n = Vector3(0.f);
                        n[axis] = sign;
                    } else {
                        n = glm::normalize(n);
                    }
                    m->vertices.push_back(r > 0.f ? q + n * r : p);
                    m->normals.push_back(n);
                    // Taken from the grid point before rounding, so each face spans the full 0..1.
                    m->uv.push_back({(x + half[u]) / (2.f * half[u]), (y + half[v]) / (2.f * half[v])});
                }
            AddGridQuads(*m, base, static_cast<int>(cu.size()) - 1, static_cast<int>(cv.size()) - 1);
        }
    }
    return Finish(std::move(m), r > 0.f ? "RoundedBox" : "Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    const float r = std::max(radius, kMinSize);
    std::vector<ProfilePoint> p;
    // The arc runs from the bottom pole to the top. With fewer than two steps it would hold only
    // the poles and enclose nothing.
    Arc(p, 0.f, r, -0.5f * math::kPi, 0.5f * math::kPi, std::max(2, rings), 0.f, 1.f);
    return Lathe(p, segments, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int capRings) {
    const float r = std::max(radius, kMinSize);
    // height includes both caps. If it is less than the diameter the straight part is zero and the
    // shape is a sphere.
    const float c = std::max(height * 0.5f - r, 0.f);  // half the straight part
    const float total = 2.f * (c + r);
    std::vector<ProfilePoint> p;
    capRings = std::max(1, capRings);
    Arc(p, -c, r, -0.5f * math::kPi, 0.f, capRings, 0.f, r / total);
    // Lathe joins the end of the lower arc to the start of this one, and that forms the straight
    // wall. For radius 0.5 and height 2, v runs 0 to 0.25 on the lower cap, to 0.75 on the wall
    // and to 1 on the upper cap.
    Arc(p, c, r, 0.f, 0.5f * math::kPi, capRings, (r + 2.f * c) / total, 1.f);
    return Lathe(p, segments, "Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    const float r = std::max(radius, kMinSize), h = std::max(height, kMinSize) * 0.5f;
    // Rings are doubled at the rims so that caps stay flat and the side round.
    const std::vector<ProfilePoint> p = {
        {0.f, -h, 0.f, -1.f, 0.f}, {r, -h, 0.f, -1.f, 0.f}, {r, -h, 1.f, 0.f, 0.f},
        {r, h, 1.f, 0.f, 1.f},     {r, h, 0.f, 1.f, 1.f},   {0.f, h, 0.f, 1.f, 1.f},
    };
    return Lathe(p, segments, "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    const float r = std::max(radius, kMinSize), h = std::max(height, kMinSize);
    // The side runs along (-r, h) in the profile, and (h, r) is perpendicular to it. Radius 3 and
    // height 4 give (0.8, 0.6).
    const Vector2 slope = glm::normalize(Vector2(h, r));  // outward normal of the side
    const std::vector<ProfilePoint> p = {
        {0.f, -h * 0.5f, 0.f, -1.f, 0.f},
        {r, -h * 0.5f, 0.f, -1.f, 0.f},
        {r, -h * 0.5f, slope.x, slope.y, 0.f},
        // The apex: a tiny ring keeps each side triangle's own normal.
        {r * 1e-3f, h * 0.5f, slope.x, slope.y, 1.f},
        {0.f, h * 0.5f, 0.f, 1.f, 1.f},
    };
    return Lathe(p, segments, "Cone");
}

std::shared_ptr<Mesh> Primitives::Torus(float radius, float tube, int segments, int sides) {
    const float t = std::max(tube, kMinSize);
    // The ring radius is at least the tube radius, so the tube may touch the axis but does not
    // cross it.
    const float r = std::max(radius, t);
    sides = std::max(3, sides);
    std::vector<ProfilePoint> p;
    // The last point repeats the first with v = 1, which closes the tube and gives the texture its
    // seam.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
        p.push_back({r + t * std::cos(a), t * std::sin(a), std::cos(a), std::sin(a),
                     static_cast<float>(i) / static_cast<float>(sides)});
    }
    return Lathe(p, segments, "Torus");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
    const float w = std::max(width, kMinSize), d = std::max(depth, kMinSize);
    // The upper limit bounds the mesh at 257 x 257 = 66049 vertices.
    const int n = std::clamp(subdivisions, 1, 256);
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n),
                        v = static_cast<float>(j) / static_cast<float>(n);
            m->vertices.push_back({(u - 0.5f) * w, 0.f, (v - 0.5f) * d});
            m->normals.push_back({0.f, 1.f, 0.f});
            m->uv.push_back({u, v});
        }
    AddGridQuads(*m, 0, n, n);
    return Finish(std::move(m), "Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    const float w = std::max(width, kMinSize) * 0.5f, h = std::max(height, kMinSize) * 0.5f;
    auto m = std::make_shared<Mesh>();
    // Left to right, then bottom to top: the row order that AddGridQuads expects.
    m->vertices = {{-w, -h, 0.f}, {w, -h, 0.f}, {-w, h, 0.f}, {w, h, 0.f}};
    // The quad faces -Z; Finish turns the triangles to agree with these normals.
    m->normals.assign(4, Vector3(0.f, 0.f, -1.f));
    m->uv = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
    AddGridQuads(*m, 0, 1, 1);
    return Finish(std::move(m), "Quad");
}

const std::shared_ptr<Mesh>& Primitives::UnitQuad() {
    // The static pointer keeps this mesh alive until the program ends, so the returned reference
    // stays valid.
    static const std::shared_ptr<Mesh> quad = Quad(1.f, 1.f);
    return quad;
}

}  // namespace engine
