/*
 * Adds the animators to bare room views and checks that they are found at their paths and really
 * move. The rooms are made by hand, with nothing in them but a `RoomView`, because the animators
 * are looked up and attached by path. A second case leaves one room out to show that the other is
 * still served.
 */
#include <gtest/gtest.h>

#include "content/props/Animators.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/TestSupport.h"
#include "game/interaction/AnimateUV.h"
#include "game/interaction/Arrow.h"
#include "game/interaction/FloatMovement.h"

using engine::GameObject;

namespace {

TEST(AnimatorsTest, TheYardsGetCloudsADriftingSkyAndTheHintArrowAndTheyMove) {
    engine::test::TestEngine t;
    for (const char* room : {"Room0", "Room6"}) t.Create("RoomView", &t.Create(room));
    content::props::AddAnimators(t.scene());

    GameObject* cloud = t.scene().Find("Room0/RoomView/Cloud");
    GameObject* arrow = t.scene().Find("Room0/RoomView/HintArrow");
    GameObject* sky = t.scene().Find("Room6/RoomView/SkyDrift");
    ASSERT_TRUE(cloud && arrow && sky && t.scene().Find("Room6/RoomView/Cloud"));
    ASSERT_TRUE(cloud->GetComponent<game::FloatMovement>());
    ASSERT_TRUE(arrow->GetComponent<game::Arrow>());
    ASSERT_TRUE(sky->GetComponent<game::AnimateUV>());

    // One frame runs before the starting values are read, so the comparisons below measure
    // movement and not the first set-up.
    t.StepFrames(1);
    const engine::Vector3 cloudAt = cloud->transform().localPosition();
    const float arrowX = arrow->transform().localPosition().x;
    const auto& material = sky->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material && material->mainTexture);
    EXPECT_EQ(material->mainTexture->wrapMode, engine::TextureWrapMode::Repeat) << "the wisps tile as they scroll";
    // Copied as a number, because `material` is the shared one the animation changes in place.
    const float skyOffset = material->mainTextureOffset.x;
    t.StepSeconds(0.5);
    // The distance counts movement in any direction, while the sky below has to scroll forward.
    EXPECT_GT(glm::length(cloud->transform().localPosition() - cloudAt), 0.01f);
    EXPECT_NE(arrow->transform().localPosition().x, arrowX);
    EXPECT_GT(material->mainTextureOffset.x, skyOffset);
}

TEST(AnimatorsTest, AMissingRoomIsReportedAndTheOthersStillGetTheirs) {
    engine::test::TestEngine t;
    t.Create("RoomView", &t.Create("Room6"));
    engine::ScopedLogCapture log;
    content::props::AddAnimators(t.scene());
    EXPECT_TRUE(log.Contains("Room0/RoomView", engine::LogLevel::Error));
    EXPECT_TRUE(t.scene().Find("Room6/RoomView/SkyDrift"));
}

}  // namespace
