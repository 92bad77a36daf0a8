// Meshes made in code: well formed, closed where they should be, facing outward, of the size
// asked for, and sane for silly arguments.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Primitives.h"

namespace engine {
namespace {

// One shape and what its mesh must measure. The mesh is given as a function so that it is built
// when the test runs, not when the cases are registered. A volume of 0 skips the volume check.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;  // expected bounds
    float volume;  // enclosed volume; 0 for open surfaces
    float volumeTolerance;
    Vector3 center{0.f};  // of the bounds
};

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

constexpr float kPi = math::kPi;

TEST_P(PrimitiveShapes, WellFormed) {
    const PrimitiveCase& c = GetParam();
    const std::shared_ptr<Mesh> m = c.make();
    ASSERT_TRUE(m);
    const size_t n = m->vertices.size();
    // These checks stop the test at once, because the loops below index normals, texture
    // coordinates and corners by these counts.
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), n);
    ASSERT_EQ(m->uv.size(), n);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(glm::length(m->normals[i]), 1.f, 1e-4f) << "normal " << i;
        EXPECT_TRUE(m->uv[i].x >= -1e-5f && m->uv[i].x <= 1.f + 1e-5f && m->uv[i].y >= -1e-5f &&
                    m->uv[i].y <= 1.f + 1e-5f)
            << "uv " << i;
    }
    double volume = 0.0;
    int disagreeing = 0;
    for (size_t i = 0; i < m->triangles.size(); i += 3) {
        const uint32_t a = m->triangles[i], b = m->triangles[i + 1], cc = m->triangles[i + 2];
        // Checked before the corners are used, as an index past the end would read outside the
        // vertex list.
        ASSERT_LT(std::max({a, b, cc}), n) << "triangle " << i / 3;
        // The cross product's length is twice the triangle's area, so zero means corners that
        // coincide or lie on one line.
        const Vector3 face = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[cc] - m->vertices[a]);
        EXPECT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        // The face's own winding and its corners' normals must agree, or it is culled wrongly.
        if (glm::dot(face, m->normals[a] + m->normals[b] + m->normals[cc]) <= 0.f) ++disagreeing;
        // The signed volume of the tetrahedron between the origin and this triangle. Over a closed
        // surface the parts add up to the enclosed volume wherever the origin lies; a face turned
        // inward counts with the wrong sign.
        volume += glm::dot(m->vertices[a], glm::cross(m->vertices[b], m->vertices[cc])) / 6.0;
    }
    EXPECT_EQ(disagreeing, 0);
    const Vector3 size = m->bounds().size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f) << "bounds axis " << k;
    EXPECT_NEAR(glm::distance(m->bounds().center, c.center), 0.f, 1e-3f);
    // Positive signed volume close to the true one: closed, and every face turned outward.
    if (c.volume > 0.f) {
        // The tolerance is a share of the volume, because flat faces cut off part of a round
        // shape. A prism with 32 sides inscribed in a circle holds about 0.6 percent less than the
        // true cylinder, within the 2 percent allowed.
        EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance);
    }
}

// Rounded box of side 1 and radius 0.1: inner box 0.8 plus slabs, quarter cylinders, corners.
const float kRoundedBoxVolume = 0.512f + 0.2f * 3 * 0.64f + kPi * 0.01f * 2.4f + 4.f / 3.f * kPi * 0.001f;

// Some expected values follow from limits on the arguments. A radius of 5 on a unit box is cut to
// half its side, which leaves a sphere of radius 0.5. The capsule's height includes its caps: 2
// means a cylinder of length 1 plus a sphere, and 0.2 still gives the full sphere. The torus
// measures 2 * (0.5 + 0.15) = 1.3 across. A sphere asked for with one segment gets three, so x
// runs from -0.25 to 0.5, which explains its width of 0.75 and centre of 0.125.
INSTANTIATE_TEST_SUITE_P(
    Render, PrimitiveShapes,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          return Primitives::Box({1, 2, 3});
                      },
                      {1, 2, 3},
                      6.f,
                      1e-4f},
        PrimitiveCase{"RoundedBox", [] { return Primitives::RoundedBox(Vector3(1.f), 0.1f, 3); },
                      Vector3(1.f), kRoundedBoxVolume, 0.02f},
        PrimitiveCase{"RoundedBoxAllRound", [] { return Primitives::RoundedBox(Vector3(1.f), 5.f, 4); },
                      Vector3(1.f), 4.f / 3.f * kPi * 0.125f, 0.08f},
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(0.5f, 32, 16); }, Vector3(1.f),
                      4.f / 3.f * kPi * 0.125f, 0.04f},
        PrimitiveCase{"Capsule",
                      [] { return Primitives::Capsule(0.5f, 2.f, 32, 8); },
                      {1, 2, 1},
                      kPi * 0.25f * 1.f + 4.f / 3.f * kPi * 0.125f,
                      0.04f},
        PrimitiveCase{"CapsuleShorterThanItsCaps", [] { return Primitives::Capsule(0.5f, 0.2f); },
                      Vector3(1.f), 4.f / 3.f * kPi * 0.125f, 0.08f},
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 1.f, 32); }, Vector3(1.f),
                      kPi * 0.25f, 0.02f},
        PrimitiveCase{"Cone", [] { return Primitives::Cone(0.5f, 1.f, 32); }, Vector3(1.f), kPi * 0.25f / 3.f,
                      0.02f},
        PrimitiveCase{"Torus",
                      [] { return Primitives::Torus(0.5f, 0.15f, 32, 16); },
                      {1.3f, 0.3f, 1.3f},
                      2.f * kPi* kPi * 0.5f * 0.0225f,
                      0.04f},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(2.f, 3.f, 4); }, {2, 0, 3}, 0.f, 0.f},
        PrimitiveCase{"Quad", [] { return Primitives::Quad(2.f, 1.f); }, {2, 1, 0}, 0.f, 0.f},
        // Too few segments are raised to what still makes a closed shape.
        PrimitiveCase{"SphereWithTooFewSegments",
                      [] { return Primitives::Sphere(0.5f, 1, 1); },
                      {0.75f, 1.f, 0.8660254f},
                      0.f,
                      0.f,
                      {0.125f, 0.f, 0.f}},
        PrimitiveCase{"BoxOfNegativeSize",
                      [] {
                          // Negative and zero sides are raised to 0.0001, thin but not flat, so
                          // the triangles keep an area and the normals a direction.
                          return Primitives::Box({-1, 0, 1});
                      },
                      {1e-4f, 1e-4f, 1},
                      0.f,
                      0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, OpenSurfacesFaceTheirDocumentedWay) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
    };
    // The plane faces up along +Y and the quad along -Z, towards a camera that looks along +Z.
    for (const Case& c : {Case{Primitives::Plane(), {0, 1, 0}}, Case{Primitives::Quad(), {0, 0, -1}}}) {
        const Mesh& m = *c.mesh;
        for (size_t i = 0; i < m.triangles.size(); i += 3) {
            const Vector3 face = glm::cross(m.vertices[m.triangles[i + 1]] - m.vertices[m.triangles[i]],
                                            m.vertices[m.triangles[i + 2]] - m.vertices[m.triangles[i]]);
            // The direction comes from the winding and not from the stored normals, since the
            // winding decides which side is culled. A dot product of 0.99 allows about 8 degrees.
            EXPECT_GT(glm::dot(glm::normalize(face), c.facing), 0.99f) << m.name << " triangle " << i / 3;
        }
    }
}

// The comparisons are between pointers: equal arguments must give the very same mesh, so callers
// must copy it before they change it.
TEST(Primitives, EqualShapesShareOneMeshAndACopyIsItsOwn) {
    const auto box = Primitives::Box({1, 2, 3});
    EXPECT_EQ(Primitives::Box({1, 2, 3}), box);
    EXPECT_EQ(Primitives::RoundedBox({1, 2, 3}, 0.f, 1), box) << "the same shape by another name";
    EXPECT_NE(Primitives::Box({1, 2, 3.5f}), box);
    EXPECT_NE(Primitives::RoundedBox({1, 2, 3}, 0.2f), box);
    EXPECT_NE(Primitives::Sphere(0.5f, 8, 4), Primitives::Sphere(0.5f, 8, 5));

    // A copy gets an id of its own, so the two are not taken for one mesh although their contents
    // are equal.
    const Mesh copy(*box);
    EXPECT_NE(copy.id(), box->id());
    EXPECT_EQ(copy.triangles, box->triangles);
    EXPECT_EQ(copy.bounds().extents, box->bounds().extents);
    Mesh other;
    // Read before the assignment, which must raise it. The assigned mesh takes over the contents
    // but not the id.
    const uint64_t version = other.version();
    other = *box;
    EXPECT_NE(other.id(), box->id());
    EXPECT_GT(other.version(), version) << "a changed mesh is uploaded again";
}

TEST(Primitives, FlattenGivesEachTriangleItsFaceNormal) {
    // Flattening changes the mesh in place, so it is done on a copy and not on the shared sphere.
    const auto m = std::make_shared<Mesh>(*Primitives::Sphere(0.5f, 8, 4));
    const size_t triangles = m->triangleCount();
    m->Flatten();
    ASSERT_EQ(m->triangleCount(), triangles);
    // Each triangle now has three corners of its own; a corner shared between faces could not
    // carry a different normal for each.
    ASSERT_EQ(m->vertices.size(), triangles * 3);
    for (size_t i = 0; i < m->triangles.size(); i += 3) {
        // Uses the loop counter as the vertex index directly, which works because flattened
        // vertices lie in triangle order.
        const Vector3 face = glm::normalize(
            glm::cross(m->vertices[i + 1] - m->vertices[i], m->vertices[i + 2] - m->vertices[i]));
        for (size_t k = 0; k < 3; ++k) EXPECT_GT(glm::dot(m->normals[i + k], face), 0.9999f);
    }
}

}  // namespace
}  // namespace engine
