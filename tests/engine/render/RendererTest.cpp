// What each camera draws, worked out headless through the null backend: culling by layer mask
// and view, camera order, the overlay layer, draw order within a camera, and screenshots that
// cannot be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TestSupport.h"

namespace engine {
namespace {

// Fixture that gives a test engine a recording backend. A test builds its scene with AddCamera()
// and AddBox(), steps a frame, then checks Drawn() and CameraOrder(). Both read the backend's last
// frame, so a change to the scene shows up there after another step.
class NullBackendTest : public ::testing::Test {
protected:
    NullBackendTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        // The raw pointer is taken before the move, because the renderer owns the backend from
        // then on. Drawn() and CameraOrder() rely on it, so they must not be used once
        // SetBackend() has been called again.
        backend_ = backend.get();
        renderer().SetBackend(std::move(backend));
    }

    Renderer& renderer() { return *t.context().Get<Renderer>(); }

    // Cameras stand at z = -10 and look along +Z, so a box at the origin is 10 units ahead. The
    // default mask has all 32 layer bits set.
    Camera& AddCamera(const std::string& name, float depth, uint32_t mask = 0xFFFFFFFFu) {
        GameObject& g = t.Create(name);
        g.transform().SetPosition({0, 0, -10});
        Camera& c = g.AddComponent<Camera>();
        c.depth = depth;
        c.cullingMask = mask;
        return c;
    }

    MeshRenderer& AddBox(const std::string& name, Vector3 position, int layer = 0,
                         BlendMode blend = BlendMode::Opaque) {
        GameObject& g = t.Create(name);
        g.SetLayer(layer);
        g.transform().SetPosition(position);
        MeshRenderer& r = g.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Box();
        // A material per box lets a test change one box's blend mode or alpha without touching the
        // others.
        auto m = Material::Create(Color::White(), name);
        m->blendMode = blend;
        r.SetSharedMaterial(m);
        return r;
    }

    // Names of what `camera` drew last frame, in order.
    std::vector<std::string> Drawn(const Camera& camera) const {
        for (const auto& f : backend_->lastFrame())
            if (f.camera == &camera) {
                std::vector<std::string> names;
                for (const DrawItem& item : f.items) names.push_back(item.owner->gameObject().name);
                return names;
            }
        // A skipped camera has no entry in the frame. The marker keeps that apart from a camera
        // that drew but saw nothing, which gives an empty list.
        return {"<camera did not draw>"};
    }

    std::vector<const Camera*> CameraOrder() const {
        std::vector<const Camera*> order;
        for (const auto& f : backend_->lastFrame()) order.push_back(f.camera);
        return order;
    }

    test::TestEngine t;
    NullRenderBackend* backend_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(NullBackendTest, CullingByLayerMaskAndView) {
    // Bit 5 is the one bit missing from this mask. Apart from "Seen", each box has a single reason
    // to be left out, so an extra name in the result points at the check that broke.
    Camera& cam = AddCamera("Main", 0.f, ~(1u << 5));
    AddBox("Seen", {0, 0, 0});
    AddBox("OnHiddenLayer", {1, 0, 0}, 5);
    AddBox("BehindTheCamera", {0, 0, -20});
    AddBox("FarToTheSide", {500, 0, 0});
    AddBox("PastTheFarPlane", {0, 0, 2000});
    MeshRenderer& disabled = AddBox("Disabled", {0, 1, 0});
    disabled.SetEnabled(false);
    AddBox("Inactive", {0, -1, 0}).gameObject().SetActive(false);
    t.StepFrames(1);
    EXPECT_EQ(Drawn(cam), Names{"Seen"});

    // Now layer 5 alone is let through. The box enabled again stays out because it is on layer 0,
    // as is "Seen".
    cam.cullingMask = 1u << 5;
    disabled.SetEnabled(true);
    t.StepFrames(1);
    EXPECT_EQ(Drawn(cam), Names{"OnHiddenLayer"});
}

TEST_F(NullBackendTest, CamerasDrawByDepthThenEnablingOrder) {
    // Added out of depth order, so the order of creation could not give the expected result. It
    // decides just between the two cameras at depth 0.
    Camera& late = AddCamera("Late", 2.f);
    Camera& first = AddCamera("First", -1.f);
    Camera& tieA = AddCamera("TieA", 0.f);
    Camera& tieB = AddCamera("TieB", 0.f);
    Camera& empty = AddCamera("Empty", 5.f);
    empty.rect = {0.5f, 0.5f, 0.f, 0.f};  // no pixels: skipped
    t.StepFrames(1);
    EXPECT_EQ(CameraOrder(), (std::vector<const Camera*>{&first, &tieA, &tieB, &late}));

    late.depth = -5.f;
    tieA.gameObject().SetActive(false);
    t.StepFrames(1);
    EXPECT_EQ(CameraOrder(), (std::vector<const Camera*>{&late, &first, &tieB}));
}

TEST_F(NullBackendTest, OverlayCameraDrawsOnlyLayer31AfterTheMainOne) {
    // Added before the main camera, so its later place must come from depth 1 against 0. The masks
    // are complements: no box can be drawn by both.
    Camera& overlay = AddCamera("Overlay", 1.f, 1u << 31);
    overlay.clearFlags = CameraClearFlags::Depth;
    Camera& main = AddCamera("Main", 0.f, ~(1u << 31));
    AddBox("World", {0, 0, 0});
    AddBox("Popup", {0, 0, 5}, 31);
    t.StepFrames(1);
    EXPECT_EQ(CameraOrder(), (std::vector<const Camera*>{&main, &overlay}));
    EXPECT_EQ(Drawn(main), Names{"World"});
    EXPECT_EQ(Drawn(overlay), Names{"Popup"});
}

TEST_F(NullBackendTest, OpaqueNearToFarThenTransparentFarToNearBySortingOrder) {
    Camera& cam = AddCamera("Main", 0.f);
    // Distances from the camera at z = -10 are 18 and 11 for the far and near boxes, and 19 for
    // the glow. By distance alone the glow would come first of the blended boxes; its sorting
    // order of 1 puts it last.
    AddBox("FarOpaque", {0, 0, 8});
    AddBox("NearGlass", {0, 0, 1}, 0, BlendMode::Transparent);
    AddBox("NearOpaque", {0, 0, 1});
    AddBox("FarGlass", {0, 0, 8}, 0, BlendMode::Transparent);
    MeshRenderer& onTop = AddBox("FarGlow", {0, 0, 9}, 0, BlendMode::Additive);
    onTop.sortingOrder = 1;
    t.StepFrames(1);
    EXPECT_EQ(Drawn(cam), (Names{"NearOpaque", "FarOpaque", "FarGlass", "NearGlass", "FarGlow"}));
}

TEST_F(NullBackendTest, BlendedThingsFadedOutAreNotDrawnButOpaqueOnesAre) {
    struct Case {
        const char* name;
        BlendMode blend;
        float alpha, tintAlpha;
        bool drawn;
    };
    const Case cases[] = {
        {"OpaqueClear", BlendMode::Opaque, 0.f, 1.f, true},  // alpha does not matter to opaque things
        {"GlassClear", BlendMode::Transparent, 0.f, 1.f, false},
        {"VeilTintedOut", BlendMode::Transparent, 1.f, 0.f, false},
        {"GlowClear", BlendMode::Additive, 0.f, 1.f, false},
        {"GlassFaint", BlendMode::Transparent, 0.01f, 1.f, true},
    };
    Camera& cam = AddCamera("Main", 0.f);
    Names expected;
    for (const Case& c : cases) {
        Material& m = AddBox(c.name, {0, 0, 1}, 0, c.blend).material();
        m.color.a = c.alpha;
        m.tintColor.a = c.tintAlpha;
        // Table order can serve as the expected draw order because the one opaque row comes before
        // the one blended row that is still visible.
        if (c.drawn) expected.push_back(c.name);
    }
    t.StepFrames(1);
    EXPECT_EQ(Drawn(cam), expected);
}

TEST_F(NullBackendTest, NoCameraDrawsUnderAnInterfaceThatCoversTheScreen) {
    struct Cover : IScreenDrawSource {
        Color color{0, 0, 0, 1};
        void DrawScreen(ScreenDrawList& list) override { list.AddRect({-1, -1, 5000, 5000}, color); }
    } cover;
    Camera& cam = AddCamera("Main", 0.f);
    AddBox("Seen", {0, 0, 0});
    // The renderer keeps the address of a local object and asks it for its rectangles again in
    // later frames, which is why changing the alpha below is enough. It has to be removed before
    // the test returns.
    renderer().AddScreenSource(&cover);
    t.StepFrames(1);
    EXPECT_TRUE(CameraOrder().empty());
    cover.color.a = 0.5f;
    t.StepFrames(1);
    EXPECT_EQ(Drawn(cam), Names{"Seen"});
    renderer().RemoveScreenSource(&cover);
}

TEST_F(NullBackendTest, ScreenshotsFailWithAReasonAndWriteNothing) {
    AddCamera("Main", 0.f);
    const std::string path = ::testing::TempDir() + "snugrow_null_shot.png";
    std::string error;
    EXPECT_FALSE(renderer().Screenshot(path, &error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    t.StepFrames(1);
    EXPECT_FALSE(renderer().Screenshot(path, &error));
    EXPECT_NE(error.find("no pixels"), std::string::npos) << error;
    // With no backend left the reason changes a third time. The fixture's backend_ must not be
    // read from here on.
    renderer().SetBackend(nullptr);
    EXPECT_FALSE(renderer().Screenshot(path, &error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
