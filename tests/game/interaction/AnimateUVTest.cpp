/*
 * Checks the scroller that moves a texture offset on a mesh's shared material at a rate per
 * second. The component adds to its own uvOffset and copies it to the material chosen by index and
 * texture name. Because the material is shared, other meshes using it scroll as well. Expected
 * offsets are worked out from the engine's clock, not from a frame count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/TestSupport.h"
#include "game/interaction/AnimateUV.h"

using engine::Vector2;

namespace {

// The river draws with banks in slot 0 and water in slot 1, so a test can tell which index was
// scrolled.
struct River {
    engine::test::TestEngine t;
    std::shared_ptr<engine::Material> banks = engine::Material::Create(engine::Color::White(), "Banks");
    std::shared_ptr<engine::Material> water = engine::Material::Create(engine::Color::White(), "Water");
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshRenderer* pond = nullptr;  // another mesh drawn with the same water
    game::AnimateUV* scroll = nullptr;

    River() {
        engine::GameObject& river = t.Create("River");
        renderer = &river.AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterials = {banks, water};
        pond = &t.Create("Pond").AddComponent<engine::MeshRenderer>();
        pond->sharedMaterials = {water};
        scroll = &river.AddComponent<game::AnimateUV>();
    }
};

void ExpectOffset(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AnimateUVTest, ScrollsTheChosenSharedMaterialAtItsRatePerSecond) {
    River r;
    r.scroll->materialIndex = 1;
    r.scroll->uvAnimationRate = {0.5f, -0.25f};
    r.t.StepFrames(60);
    // After 60 frames, about one second, this is close to (0.5, -0.25).
    const Vector2 offset = Vector2(0.5f, -0.25f) * static_cast<float>(r.t.time());
    ExpectOffset(r.scroll->uvOffset, offset);
    ExpectOffset(r.water->mainTextureOffset, offset);
    ExpectOffset(r.pond->sharedMaterial()->mainTextureOffset, offset);  // every user of the material scrolls
    ExpectOffset(r.banks->mainTextureOffset, {0.f, 0.f});
}

// The defaults pick slot 0, so it is the banks that move here.
TEST(AnimateUVTest, DefaultsScrollTheMainTextureOneUnitASecondAlongX) {
    River r;
    r.t.StepSeconds(0.5);
    ExpectOffset(r.banks->mainTextureOffset, {static_cast<float>(r.t.time()), 0.f});
}

TEST(AnimateUVTest, ANamedTextureScrollsItsOwnOffset) {
    River r;
    r.scroll->textureName = "_DetailTex";
    engine::ScopedLogCapture log;  // a name the shader does not use is reported once
    r.t.StepFrames(30);
    ExpectOffset(r.banks->GetTextureOffset("_DetailTex"), {static_cast<float>(r.t.time()), 0.f});
    ExpectOffset(r.banks->mainTextureOffset, {0.f, 0.f});
}

TEST(AnimateUVTest, ADisabledRendererIsLeftAloneButTheOffsetKeepsGrowing) {
    River r;
    r.t.StepFrames(30);
    const Vector2 before = r.banks->mainTextureOffset;
    // Only the writing to the material stops. The offset goes on growing, so after 30 hidden
    // frames and one visible one the texture jumps to about 61/60 instead of continuing from 0.5.
    r.renderer->SetEnabled(false);
    r.t.StepFrames(30);
    ExpectOffset(r.banks->mainTextureOffset, before);
    r.renderer->SetEnabled(true);
    r.t.StepFrames(1);
    ExpectOffset(r.banks->mainTextureOffset, {static_cast<float>(r.t.time()), 0.f});  // where time is now
}

TEST(AnimateUVTest, AMissingMaterialOrRendererIsReportedOnceAndNothingScrolls) {
    // The mesh has two materials, so 2 is one past the end and -1 lies below the start. The error
    // must come once in 20 frames, not once per frame.
    for (int index : {2, -1}) {
        River r;
        r.scroll->materialIndex = index;
        engine::ScopedLogCapture log;
        r.t.StepFrames(20);
        EXPECT_EQ(log.Count("AnimateUV", engine::LogLevel::Error), 1) << index;
        ExpectOffset(r.banks->mainTextureOffset, {0.f, 0.f});
        ExpectOffset(r.water->mainTextureOffset, {0.f, 0.f});
    }
    engine::test::TestEngine t;
    // With no renderer at all the offset still grows; there is just nothing to copy it to.
    auto& bare = t.Create("Bare").AddComponent<game::AnimateUV>();
    t.StepFrames(5);
    EXPECT_GT(bare.uvOffset.x, 0.f);
}

}  // namespace
