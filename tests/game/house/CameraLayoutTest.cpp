/*
 * Checks how the camera is placed for phones and tablets, how an orthographic camera publishes the
 * screen edges, and how other objects use them. The edges are static members of CameraController2D
 * and outlive each engine; the first orthographic camera fills them and later ones leave them
 * alone until ResetScreenEdges. Results are mostly read without stepping a frame, because the
 * layout is done on activation.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"
#include "game/house/CameraController2D.h"
#include "game/house/CameraFieldOfView.h"
#include "game/house/LocateInEdge2D.h"

using game::CameraController2D;

namespace {

engine::EngineOptions Screen(int width, int height) {
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

class CameraLayoutTest : public ::testing::Test {
protected:
    // Reset on both sides of each test, so that no edges leak in from an earlier test or out to a
    // later one.
    void SetUp() override { CameraController2D::ResetScreenEdges(); }
    void TearDown() override { CameraController2D::ResetScreenEdges(); }

    static CameraController2D& AddController(engine::test::TestEngine& t, bool orthographic) {
        engine::GameObject& g = t.Create("Camera");
        // Kept inactive while it is configured, so the controller sees the projection and all four
        // placements when SetActive(true) wakes it.
        g.SetActive(false);
        g.AddComponent<engine::Camera>().orthographic = orthographic;
        auto& controller = g.AddComponent<CameraController2D>();
        controller.CameraPosition_Phone = {1, 2, 3};
        controller.CameraRotation_Phone = {10, 0, 0};
        controller.CameraPosition_Tablet = {4, 5, 6};
        controller.CameraRotation_Tablet = {20, 0, 0};
        g.SetActive(true);
        return controller;
    }
};

TEST_F(CameraLayoutTest, OrthographicCameraPublishesTheEdgesOfPhonesAndTablets) {
    struct Case {
        int width, height;
        float size, left, top;
    } cases[] = {
        {1920, 1080, 6.4f, -11.378f, 6.4f},
        {2048, 1536, 7.68f, -10.24f, 7.68f},
    };
    for (const auto& c : cases) {
        // Without this the tablet case would still read the phone's edges.
        CameraController2D::ResetScreenEdges();
        engine::test::TestEngine t(Screen(c.width, c.height));
        auto& controller = AddController(t, true);
        EXPECT_FLOAT_EQ(controller.GetComponent<engine::Camera>()->orthographicSize, c.size);
        EXPECT_NEAR(CameraController2D::Left.x, c.left, 1e-3);
        EXPECT_NEAR(CameraController2D::Right.x, -c.left, 1e-3);
        EXPECT_FLOAT_EQ(CameraController2D::Top.y, c.top);
        EXPECT_FLOAT_EQ(CameraController2D::Bottom.y, -c.top);
        EXPECT_NEAR(CameraController2D::BottomRight.x, -c.left, 1e-3);
        EXPECT_FLOAT_EQ(CameraController2D::BottomRight.y, -c.top);
    }
    // Left over from the tablet case, the last in the loop; the expression works out at 2048.
    EXPECT_NEAR(CameraController2D::PixelWidth, 7.68f * 2048 * 100 * 2 / 1536, 0.01);

    // A second orthographic camera keeps the first one's values.
    engine::test::TestEngine t(Screen(1920, 1080));
    AddController(t, true);
    // No reset came before this camera. Its own 1920x1080 screen would have given 6.4, so 7.68
    // shows the tablet's value was kept.
    EXPECT_FLOAT_EQ(CameraController2D::Top.y, 7.68f);
}

TEST_F(CameraLayoutTest, PhoneThresholdDependsOnTheOrientation) {
    // In landscape, 1920/1080 is 1.78 and 1500/1000 is exactly 1.5, both phones, while 1024/768 is
    // 1.33 and counts as a tablet.
    EXPECT_TRUE(CameraController2D::IsPhone(1920, 1080, true));
    EXPECT_TRUE(CameraController2D::IsPhone(1500, 1000, true)) << "exactly 3:2";
    EXPECT_FALSE(CameraController2D::IsPhone(1024, 768, true));
    EXPECT_TRUE(CameraController2D::IsPhone(1080, 1620, false));
    EXPECT_FALSE(CameraController2D::IsPhone(1080, 1920, false));
}

TEST_F(CameraLayoutTest, PerspectiveCameraTakesThePlacementAndPublishesNothing) {
    {
        engine::test::TestEngine t(Screen(1920, 1080));
        auto& phone = AddController(t, false);
        EXPECT_EQ(phone.transform().localPosition(), engine::Vector3(1, 2, 3));
        EXPECT_NEAR(phone.transform().localEulerAngles().x, 10.f, 1e-3);
    }
    engine::test::TestEngine t(Screen(1024, 768));
    auto& tablet = AddController(t, false);
    EXPECT_EQ(tablet.transform().localPosition(), engine::Vector3(4, 5, 6));
    // Still zero from the reset in SetUp, so neither perspective camera has published anything.
    EXPECT_FLOAT_EQ(CameraController2D::PixelWidth, 0.f);
}

TEST_F(CameraLayoutTest, FieldOfViewNarrowsOnlyOnScreensWiderThanTheRatio) {
    struct Case {
        int width, height;
        // The ratios are 2.0, 2.17 and 1.78. Only the second is over the limit and narrows the
        // view to 35; the others keep 50.
        float expected;
    } cases[] = {{2000, 1000, 50.f}, {2170, 1000, 35.f}, {1280, 720, 50.f}};
    for (const auto& c : cases) {
        engine::test::TestEngine t(Screen(c.width, c.height));
        engine::GameObject& g = t.Create("Main Camera");
        g.tag = engine::Camera::kMainCameraTag;
        auto& camera = g.AddComponent<engine::Camera>();
        // Set before the component below is added, since its result is read without stepping a
        // frame.
        camera.fieldOfView = 50.f;
        t.Create("Fov").AddComponent<game::CameraFieldOfView>();
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(CameraLayoutTest, EdgeRecordsPinACornerKeepingTheOtherCoordinates) {
    engine::test::TestEngine t(Screen(1920, 1080));
    AddController(t, true);
    engine::GameObject& button = t.Create("Button");
    button.transform().SetLocalPosition({0.f, 0.f, 4.f});
    auto& locate = button.AddComponent<game::LocateInEdge2D>();
    // The record with edge value 7 must change no coordinate and must not stop the Bottom record
    // after it from being applied.
    locate.AdjustProperties = {
        {game::Edges::Right, -1.5f}, {static_cast<game::Edges>(7), 3.f}, {game::Edges::Bottom, 0.8f}};
    t.StepFrames(1);
    const engine::Vector3 p = button.transform().localPosition();
    // The distance is added with its sign, so -1.5 moves left from the right edge: 11.378 - 1.5 is
    // 9.878.
    EXPECT_NEAR(p.x, CameraController2D::Right.x - 1.5f, 1e-4);
    EXPECT_NEAR(p.y, -6.4f + 0.8f, 1e-4);
    // No record touches z, so it keeps the value set before.
    EXPECT_FLOAT_EQ(p.z, 4.f);
    EXPECT_FLOAT_EQ(locate.rightDistance, -1.5f);
    EXPECT_FLOAT_EQ(locate.bottomDistance, 0.8f);
}

}  // namespace
