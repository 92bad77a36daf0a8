// Materials shared between renderers, a renderer's own copy, and named properties.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TestSupport.h"

namespace engine {
namespace {

class MaterialSharing : public ::testing::Test {
protected:
    MeshRenderer& Add(const char* name, const std::shared_ptr<Material>& m) {
        MeshRenderer& r = t.Create(name).AddComponent<MeshRenderer>();
        r.mesh = Primitives::Box();
        r.SetSharedMaterial(m);
        return r;
    }
    // The colour the renderer hands to the backend.
    Color Drawn(const MeshRenderer& r) {
        // Goes through the renderer's own output and not the material, so it shows what is really
        // drawn. If nothing is emitted, the checked access throws and the test fails.
        std::vector<DrawItem> items;
        r.Emit(camera, items);
        return items.at(0).color;
    }
    test::TestEngine t;
    // Must stay below the engine, since members are initialised in order and this one is created
    // through it.
    Camera& camera = t.Create("Camera").AddComponent<Camera>();
};

TEST_F(MaterialSharing, ChangesReachEveryRendererUntilOneTakesItsOwnCopy) {
    auto shared = Material::Create(Color::White(), "Toy");
    MeshRenderer& a = Add("A", shared);
    MeshRenderer& b = Add("B", shared);
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(Drawn(a), Color(1, 0, 0, 1));
    EXPECT_EQ(Drawn(b), Color(1, 0, 0, 1));

    // The first call copies the shared material and puts the copy in its place, so the renderer's
    // shared material is no longer the original. Later calls return that same copy.
    Material& own = a.material();
    own.color = {0, 0, 1, 1};
    EXPECT_EQ(&a.material(), &own) << "the copy is made once";
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(Drawn(a), Color(0, 0, 1, 1));
    EXPECT_EQ(Drawn(b), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color, Color(1, 0, 0, 1));

    shared->color = {0, 1, 0, 1};
    EXPECT_EQ(Drawn(a), Color(0, 0, 1, 1)) << "the copy no longer follows";
    a.SetSharedMaterial(shared);
    EXPECT_EQ(Drawn(a), Color(0, 1, 0, 1)) << "sharing again";
}

TEST_F(MaterialSharing, SubmeshesTakeTheirMaterialsAndTheLastServesTheRest) {
    // Works on a copy, because equal primitives share one mesh and new submeshes would show up for
    // everyone using it.
    auto mesh = std::make_shared<Mesh>(*Primitives::Box());
    // A third of the indices, rounded down to whole triangles; the last submesh takes the rest.
    // With 48 indices this would be 16 / 3 * 3 = 15, leaving 18 for the last.
    const auto third = static_cast<uint32_t>(mesh->triangles.size() / 3) / 3 * 3;
    mesh->subMeshes = {
        {0, third}, {third, third}, {2 * third, static_cast<uint32_t>(mesh->triangles.size()) - 2 * third}};
    MeshRenderer& r = t.Create("Multi").AddComponent<MeshRenderer>();
    r.mesh = mesh;
    // Two materials for three submeshes, so the third has to fall back on the last one.
    r.sharedMaterials = {Material::Create({1, 0, 0, 1}), Material::Create({0, 1, 0, 1})};
    std::vector<DrawItem> items;
    r.Emit(camera, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(items[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(items[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(items[2].subMesh, 2);
}

TEST(Material, NamedPropertiesAndTheDrawnColour) {
    Material m(Color(1, 0.5f, 0.25f, 1), "Paint");
    m.SetColor("_TintColor", {0.5f, 1, 1, 0.5f});
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 2});
    EXPECT_EQ(m.tintColor, Color(0.5f, 1, 1, 0.5f));
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 2));
    // The drawn colour is the colour times the tint, channel by channel: 1 * 0.5, 0.5 * 1, 0.25 *
    // 1 and 1 * 0.5.
    EXPECT_EQ(m.finalColor(), Color(0.5f, 0.5f, 0.25f, 0.5f));

    ScopedLogCapture log;
    // An unknown name is kept as a property of its own. Setting it a second time replaces the
    // value without another warning.
    m.SetColor("_Glow", {0, 1, 0, 1});
    m.SetColor("_Glow", {0, 0, 1, 1});
    EXPECT_EQ(log.lines().size(), 1u) << "one warning per unknown name";
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), Color(0, 0, 1, 1));
    EXPECT_EQ(m.finalColor(), Color(0.5f, 0.5f, 0.25f, 0.5f)) << "unknown names do not change the drawing";
    EXPECT_FALSE(m.HasProperty("_Missing"));
}

}  // namespace
}  // namespace engine
