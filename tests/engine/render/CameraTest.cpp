// Camera projections, screen and world conversions, rays and the main camera look-up.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"

namespace engine {
namespace {

// The tolerance applies to each axis by itself, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One camera set-up. The viewport is given in shares of the screen: {0.5, 0, 0.5, 1} is the right
// half, which on the 800 by 600 screen used here starts at pixel 400.
struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    test::TestEngine t{EngineOptions{.screenWidth = 800, .screenHeight = 600}};
    // Sets both the orthographic size and the field of view, whichever projection the case asks
    // for, so cases differ only in their parameters.
    Camera& Make() {
        const CameraCase& c = GetParam();
        GameObject& g = t.Create("Camera");
        g.transform().SetPosition(c.position);
        g.transform().SetEulerAngles(c.euler);
        Camera& cam = g.AddComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.orthographicSize = 4.f;
        cam.fieldOfView = 50.f;
        cam.rect = c.viewport;
        return cam;
    }
};

// Goes from screen to world and back. The points lie at uneven distances from the edges, so
// swapped or mirrored axes would not cancel out unnoticed.
TEST_P(CameraProjection, ScreenAndWorldRoundTrip) {
    Camera& cam = Make();
    const Rect px = cam.pixelRect();
    const Vector2 points[] = {
        {px.x + 1, px.y + 1}, px.center(), {px.xMax() - 3, px.yMax() - 7}, {px.x + 13, px.yMax() - 2}};
    for (const Vector2& p : points) {
        for (float z : {0.5f, 3.f, 40.f}) {
            const Vector3 world = cam.ScreenToWorldPoint({p.x, p.y, z});
            // The tolerance grows with depth, as rounding errors do: 0.002 up to depth 1 and 0.08
            // at depth 40.
            ExpectNear(cam.WorldToScreenPoint(world), {p.x, p.y, z}, 2e-3f * std::max(1.f, z));
        }
    }
}

TEST_P(CameraProjection, RayPassesThroughTheScreenPoint) {
    Camera& cam = Make();
    // Off the centre on purpose: a ray through the centre would equal the camera's forward
    // direction and prove little.
    const Vector2 p = cam.pixelRect().center() + Vector2(57, -31);
    const Ray ray = cam.ScreenPointToRay(p);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    EXPECT_GT(glm::dot(ray.direction, cam.transform().forward()), 0.f);
    // Every point along the ray must land on the same pixel, whatever its distance.
    for (float d : {0.f, 2.f, 25.f}) {
        const Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(d));
        EXPECT_NEAR(s.x, p.x, 1e-2f);
        EXPECT_NEAR(s.y, p.y, 1e-2f);
    }
    // The ray starts on the near plane, not at the camera's position, so its origin has the near
    // distance as its screen depth.
    ExpectNear(cam.WorldToScreenPoint(ray.origin), {p.x, p.y, cam.nearClipPlane});
}

TEST_P(CameraProjection, MatricesAgreeWithTheConversions) {
    Camera& cam = Make();
    const Vector3 world = cam.ScreenToWorldPoint({300, 200, 7.f});
    const Vector4 clip = cam.viewProjectionMatrix() * Vector4(world, 1.f);
    // The division by w turns clip space into the -1 to 1 range; the perspective cameras depend on
    // it.
    const Vector3 ndc = Vector3(clip) / clip.w;
    const Rect px = cam.pixelRect();
    // Maps -1 to 1 onto the viewport's pixels. With a full 800 pixel width, x = 300 belongs to
    // -0.25: (-0.25 + 1) * 0.5 * 800 = 300. For y nothing is flipped, as screen y grows upward.
    EXPECT_NEAR(px.x + (ndc.x + 1) * 0.5f * px.width, 300.f, 1e-2f);
    EXPECT_NEAR(px.y + (ndc.y + 1) * 0.5f * px.height, 200.f, 1e-2f);
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
    // Nearer points get smaller depth, as the depth test expects.
    const Vector4 nearer = cam.viewProjectionMatrix() * Vector4(cam.ScreenToWorldPoint({300, 200, 2.f}), 1.f);
    EXPECT_LT(nearer.z / nearer.w, ndc.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraProjection,
    ::testing::Values(
        CameraCase{"PerspectiveFacingZ", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveLookingDown", false, {9.5f, 2.f, -9.7f}, {12, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveTurnedHalfViewport", false, {1, 2, 3}, {-20, 130, 10}, {0.5f, 0, 0.5f, 1}},
        CameraCase{"OrthographicFacingZ", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"OrthographicTurnedCorner", true, {3, -1, 2}, {30, 200, 0}, {0.1f, 0.2f, 0.5f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, LeftHandedScreenAxes) {
    test::TestEngine t{EngineOptions{.screenWidth = 800, .screenHeight = 600}};
    Camera& cam = t.Create("Camera").AddComponent<Camera>();
    cam.fieldOfView = 90.f;
    // +X is to the right, +Y up, +Z ahead of a camera with no rotation.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {400, 300, 5});
    const Vector3 right = cam.WorldToScreenPoint({1, 0, 5});
    const Vector3 up = cam.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 400.f);
    EXPECT_GT(up.y, 300.f);
    // With a 90 degree view, a point at height z on plane z is on the top edge.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 5}).y, 600.f, 1e-2f);
    // A point behind the camera has negative depth, which lets callers tell it from one in front.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.f);
}

TEST(Camera, OrthographicSizeIsHalfTheHeight) {
    test::TestEngine t{EngineOptions{.screenWidth = 1920, .screenHeight = 1080}};
    Camera& cam = t.Create("Camera").AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 6.4f;
    // The top left corner. Half the height is 6.4, so half the width is 6.4 * 1920 / 1080, about
    // 11.38.
    ExpectNear(cam.ScreenToWorldPoint({0, 1080, 10}), {-6.4f * 1920 / 1080, 6.4f, 10});
    // The screen size is read each time, so a resized window needs no update.
    t.context().screen().width = 1080;
    // The screen is now 1080 by 1080, so the aspect is 1 and the bottom right corner lies 6.4 from
    // the centre on both axes.
    ExpectNear(cam.ScreenToWorldPoint({1080, 0, 0}), {6.4f, -6.4f, 0});
}

// The look-up goes by tag and state. Neither an untagged camera made earlier nor a tagged one with
// a greater depth may win over the first tagged one.
TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    test::TestEngine t;
    // With no camera at all the answer is null, which callers have to expect.
    EXPECT_EQ(Camera::main(t.context()), nullptr);
    GameObject& other = t.Create("Other");
    Camera& otherCam = other.AddComponent<Camera>();
    otherCam.depth = -1;
    GameObject& a = t.Create("A");
    a.tag = Camera::kMainCameraTag;
    Camera& camA = a.AddComponent<Camera>();
    GameObject& b = t.Create("B");
    b.tag = Camera::kMainCameraTag;
    Camera& camB = b.AddComponent<Camera>();
    camB.depth = 5;
    EXPECT_EQ(Camera::main(t.context()), &camA);
    // Switching off the component and, further down, deactivating its object must each take the
    // camera out of the look-up.
    camA.SetEnabled(false);
    EXPECT_EQ(Camera::main(t.context()), &camB);
    camA.SetEnabled(true);
    a.SetActive(false);
    EXPECT_EQ(Camera::main(t.context()), &camB);

    std::vector<Camera*> all;
    a.SetActive(true);
    Camera::AllCameras(t.context(), all);
    // The full list does not look at the tag, and the first camera is back in it now that its
    // object is active again.
    EXPECT_EQ(all, (std::vector<Camera*>{&otherCam, &camA, &camB}));
}

}  // namespace
}  // namespace engine
