/*
 * Checks which touch area a screen point picks. Each test lays out areas, then casts screen points
 * through the event system; HitAt first projects a world point to the screen, so the camera, the
 * raycaster and the collider are exercised together. Steps within a test share one scene, so later
 * checks build on earlier changes.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerEventData.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace engine;
using namespace inputtest;

namespace {

class TouchColliderTest : public ::testing::Test, public InputFixture {
protected:
    GameObject* HitAt(const Vector3& world) {
        RaycastResult hit;
        return events().Raycast(ScreenOf(world), hit) ? hit.gameObject.get() : nullptr;
    }
};

TEST_F(TouchColliderTest, RectangleFollowsPositionScaleAndTurnAboutTheViewAxisOnly) {
    GameObject& toy = Area("Toy", {1, 0, 5}, {1, 0.5f});
    struct Case {
        const char* what;
        Vector3 scale;
        Vector3 euler;
        Vector3 probe;  // a world point at the toy's depth
        bool hit;
    };
    // The area is 1 by 0.5 around x = 1, so it reaches 0.5 sideways and 0.25 up: 1.45 hits, 1.55
    // misses. A quarter turn swaps the two reaches. True projection would shrink the 80 degree
    // tilt's reach to about 0.04, yet 0.2 must still hit.
    const Case cases[] = {
        {"inside", {1, 1, 1}, {0, 0, 0}, {1.45f, 0.2f, 5}, true},
        {"beside", {1, 1, 1}, {0, 0, 0}, {1.55f, 0, 5}, false},
        {"above", {1, 1, 1}, {0, 0, 0}, {1, 0.3f, 5}, false},
        {"scaled wider", {2, 1, 1}, {0, 0, 0}, {1.9f, 0, 5}, true},
        {"turned a quarter about the view axis", {1, 1, 1}, {0, 0, 90}, {1, 0.45f, 5}, true},
        {"turned: no longer wide", {1, 1, 1}, {0, 0, 90}, {1.4f, 0, 5}, false},
        {"tilted away keeps its full area", {1, 1, 1}, {80, 0, 0}, {1, 0.2f, 5}, true},
        {"turned about y keeps its full width", {1, 1, 1}, {0, 60, 0}, {1.45f, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toy.transform().SetLocalScale(c.scale);
        toy.transform().SetEulerAngles(c.euler);
        EXPECT_EQ(HitAt(c.probe) == &toy, c.hit);
    }
}

TEST_F(TouchColliderTest, NearestEnabledAreaOnAnEventLayerWins) {
    GameObject& far = Area("Far", {0, 0, 8}, {3, 3});
    GameObject& near = Area("Near", {0, 0, 4});
    EXPECT_EQ(HitAt({0, 0, 4}), &near);
    EXPECT_EQ(HitAt({0, 1.2f, 8}), &far);  // above the near one, still over the far one

    near.GetComponent<TouchCollider>()->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0, 4}), &far);
    near.GetComponent<TouchCollider>()->SetEnabled(true);
    near.SetLayer(5);
    // Near is enabled again by now, so only the cleared bit 5 can hide it.
    raycaster->eventMask = ~(1u << 5);
    EXPECT_EQ(HitAt({0, 0, 4}), &far);
    far.SetActive(false);
    EXPECT_EQ(HitAt({0, 0, 4}), nullptr);
}

TEST_F(TouchColliderTest, AreasBehindTheCameraOrOffItsViewportAreMissed) {
    Area("Behind", {0, 0, -5}, {50, 50});
    // Toy does not exist yet, so a hit could only come from the area behind.
    EXPECT_EQ(HitAt({0, 0, 5}), nullptr);
    GameObject& toy = Area("Toy", {0, 0, 5}, {50, 50});
    camera->rect = {0.5f, 0.f, 0.5f, 1.f};  // the right half of the screen only
    RaycastResult hit;
    EXPECT_FALSE(events().Raycast({100, 300}, hit));
    EXPECT_TRUE(events().Raycast({700, 300}, hit));
    EXPECT_EQ(hit.gameObject.get(), &toy);
}

}  // namespace
