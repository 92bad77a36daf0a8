/*
 * Checks where a held toy is put for a given line of sight, and how fast it is driven there. The
 * first three tests ask `DragHoldPoint` directly; the last drags the toy through the pointer and
 * reads its body's speed. Each test builds its own `HoldRoom`, which steps two frames before any
 * question is put to it. Expected places come from the toy's half size, 0.25, plus the class's own
 * constants, so a changed constant moves the expectation with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/interaction/DragHoldPoint.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;

namespace {

using game::DragHoldPoint;

// The room of the drag bounds, a seen floor, a seen cupboard standing in it and an unseen wall
// in front of it; the held toy is a 0.5 box.
struct HoldRoom : InteractionWorld {
    // Lowest corner, then highest: side walls at x = -4.5 and 4.5, floor at y = 0, and the front,
    // nearest the camera, at z = -5.25.
    DragHoldPoint::Box bounds{{-4.5f, 0.f, -5.25f}, {4.5f, 3.5f, 2.f}};
    game::Interactable* toy = nullptr;

    HoldRoom() {
        engine::GameObject& floor = t.Create("SeenFloor");
        // Half the box's height below zero, so its top face lies at y = 0, level with the bottom
        // of `bounds`.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 40.f});
        floor.AddComponent<engine::MeshRenderer>();
        engine::GameObject& cupboard = t.Create("Cupboard");
        cupboard.transform().SetPosition({2.f, 1.f, 0.f});
        cupboard.AddComponent<engine::BoxCollider>().SetSize({1.f, 2.f, 1.f});
        cupboard.AddComponent<engine::MeshRenderer>();
        engine::GameObject& glass = t.Create("UnseenWall");
        // No `MeshRenderer` goes on this one; the last case of the first test depends on that.
        glass.transform().SetPosition({-2.f, 1.f, -2.f});
        glass.AddComponent<engine::BoxCollider>().SetSize({1.f, 2.f, 0.2f});
        toy = &Toy("Toy", {0.f, 0.25f, -1.f});
        t.StepFrames(2);
    }
    engine::Ray RayTo(const Vector3& world) const { return camera->ScreenPointToRay(ScreenOf(world)); }
    // Takes the world point the finger seems to be on, not the place wanted for the toy. The toy's
    // present position goes in too, and nothing moves it between calls.
    Vector3 Hold(const Vector3& shownAt) {
        return DragHoldPoint::Find(t.context(), RayTo(shownAt), toy->Rigidbody.get(),
                                   toy->SurfaceCollider.get(), toy->transform().position(), bounds);
    }
};

TEST(DragHoldPointTest, ItHangsOnTheLineOfSightJustInFrontOfWhatIsSeenThere) {
    HoldRoom w;
    const float gap = DragHoldPoint::kClearance + 0.25f;  // and the toy's half height or depth
    struct Case {
        const char* what;
        Vector3 seen;  // a point the finger shows
        float height;  // expected height; below 0: not checked
        float depth;   // expected z; below -10: not checked
    };
    // The cupboard's front face is at z = 0 - 0.5, so the toy's centre belongs at -0.5 - gap. In
    // the last case the unseen wall, at z = -2, crosses the sight line to the floor at z = -1;
    // height `gap` shows the floor was used.
    for (const Case c : {Case{"over the floor", {0.f, 0.f, -3.f}, gap, -100.f},
                         Case{"over the cupboard's front", {2.f, 1.f, -0.5f}, -1.f, -0.5f - gap},
                         Case{"the unseen wall does not count", {-2.f, 0.f, -1.f}, gap, -100.f}}) {
        SCOPED_TRACE(c.what);
        const Vector3 p = w.Hold(c.seen);
        EXPECT_LT(glm::length(w.ScreenOf(p) - w.ScreenOf(c.seen)), 1.f) << "on the line of sight";
        if (c.height >= 0.f) {
            EXPECT_NEAR(p.y, c.height, 0.02f);
            EXPECT_LT(p.z, c.seen.z) << "toward the camera from what it is shown over";
        }
        if (c.depth > -10.f) {
            EXPECT_NEAR(p.z, c.depth, 0.02f);
        }
    }
}

TEST(DragHoldPointTest, ItStaysInsideTheSideWallsAndTheFrontAndClearOfTheFloor) {
    HoldRoom w;
    // The toy's centre stops at 4.5 - 0.25 - `kWallMargin`, though the finger points at x = 7.
    const float reach = 0.25f + DragHoldPoint::kWallMargin;
    const Vector3 right = w.Hold({7.f, 1.f, 0.f});
    EXPECT_NEAR(right.x, 4.5f - reach, 1e-3f);
    const Vector3 left = w.Hold({-7.f, 1.f, 0.f});
    EXPECT_NEAR(left.x, -4.5f + reach, 1e-3f);
    // Shown below the front edge of the room: at the front, no lower than just off the floor.
    const Vector3 low = w.Hold({0.f, -1.f, -6.f});
    EXPECT_GE(low.z, -5.25f - 1e-3f);
    EXPECT_GE(low.y, 0.25f + DragHoldPoint::kFloorGap - 1e-3f);
}

TEST(DragHoldPointTest, TheReachOfATurnedBoxCountsItsCorners) {
    HoldRoom w;
    w.toy->transform().SetEulerAngles({0.f, 45.f, 0.f});
    // Turned by 45 degrees, a corner points along x: 0.25 * cos 45 + 0.25 * sin 45 = 0.354 instead
    // of 0.25.
    EXPECT_NEAR(
        DragHoldPoint::Reach(w.toy->SurfaceCollider.get(), w.toy->transform().position(), {1.f, 0.f, 0.f}),
        0.25f * std::sqrt(2.f), 1e-3f);
    EXPECT_NEAR(DragHoldPoint::Reach(nullptr, Vector3(0.f), {1.f, 0.f, 0.f}), 0.f, 0.f);
}

TEST(DragHoldPointTest, TheHeldThingIsDrivenNoFasterThanTheCap) {
    HoldRoom w;
    const Vector2 from = w.ScreenOf(*w.toy);
    w.DragTo(0, from, from + Vector2(400.f, 200.f), 6);
    float fastest = 0.f;
    // The peak may fall in any frame, so each one is sampled, not just the last.
    for (int i = 0; i < 20; ++i) {
        w.t.StepFrames(1);
        fastest = std::max(fastest, glm::length(w.toy->Rigidbody->velocity()));
    }
    EXPECT_GT(fastest, 1.f) << "it moved";
    EXPECT_LE(fastest, game::InteractableDragAndDrop::kMaxDriveSpeed + 1e-3f);
}

}  // namespace
