/*
 * Checks the buffer-filling ray cast: which colliders it reports, in what order and up to what
 * distance. Most tests place boxes along +z and cast from the origin into the fixture's five-slot
 * buffer, then compare the returned count and the filled entries. The buffer is reused from cast
 * to cast, so only entries below the latest count belong to that cast.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

std::string RowName(int i) {
    std::string name = "Z";
    name += std::to_string(i);
    return name;
}

class RaycastTest : public ::testing::Test, public PhysicsFixture {
protected:
    // Unit boxes along +z, the near faces at z = 1.5, 3.5, 5.5, ... on the given layers.
    void Row(std::initializer_list<int> layers) {
        int i = 0;
        for (int layer : layers) {
            GameObject& g = Box(RowName(i), {0, 0, 2.f + 2.f * i}, {1, 1, 1}, false);
            g.SetLayer(layer);
            ++i;
        }
    }
    // The direction has length 3 on purpose for these checks: distances must still come out in
    // world units, not in multiples of the direction.
    int Cast(float maxDistance, uint32_t mask) {
        return Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 3}, maxDistance, hits, mask);
    }
    std::array<RaycastHit, 5> hits;
};

TEST_F(RaycastTest, OnlyTheMaskedLayersAreHitNearestFirst) {
    Row({0, 13, 5, 13, 0});
    // 8192 is 1 << 13, so only the boxes at index 1 and 3 qualify. Box 1 is centred at z = 4 and
    // half a unit deep, which puts its near face at 3.5.
    ASSERT_EQ(Cast(100, 8192), 2);
    EXPECT_EQ(hits[0].gameObject()->name, "Z1");
    EXPECT_EQ(hits[1].gameObject()->name, "Z3");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hits[0].rigidbody(), nullptr);
    EXPECT_FALSE(hits[2].collider);  // left as it was
    EXPECT_EQ(Cast(100, 0), 0);
    EXPECT_EQ(Cast(100, Physics::kAllLayers), 5);
}

TEST_F(RaycastTest, HitsBeyondTheBufferAreLostKeepingTheNearest) {
    Row({0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(Cast(100, Physics::kAllLayers), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hits[i].gameObject()->name, RowName(i));

    RaycastHit one;
    // The span's size is the limit: one slot yields the nearest box, and an empty span yields 0.
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 1}, 100, std::span(&one, 1)), 1);
    EXPECT_EQ(one.gameObject()->name, "Z0");
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 1}, 100, std::span<RaycastHit>()), 0);
}

TEST_F(RaycastTest, MaxDistanceEndsTheRay) {
    Row({0, 0});
    struct Case {
        float maxDistance;
        int count;
    };
    // The faces lie at 1.5 and 3.5. Were the limit scaled by the direction's length, 1.4 would
    // reach 4.2 and hit both.
    for (const Case c : {Case{1.4f, 0}, Case{1.6f, 1}, Case{3.4f, 1}, Case{3.6f, 2}}) {
        SCOPED_TRACE(c.maxDistance);
        EXPECT_EQ(Cast(c.maxDistance, Physics::kAllLayers), c.count);
    }
}

TEST_F(RaycastTest, TriggersBodiesAndTheirChildrenAreHitByTheirOwnLayers) {
    GameObject& zone = Box("Zone", {0, 0, 2}, {1, 1, 1}, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    zone.SetLayer(13);
    // A body on layer 0 with a receiver box on layer 13 as a child, farther along the ray.
    GameObject& body = Box("Body", {0, 0, 6}, {1, 1, 1}, true);
    BodyOf(body).SetUseGravity(false);
    GameObject& receiver = Box("Receiver", {0, 0, 4}, {1, 1, 1}, false, &body);
    receiver.SetLayer(13);

    // Near faces are at 1.5 for the zone, 3.5 for the receiver and 5.5 for the body. The receiver
    // is matched by its own layer 13, though its rigidbody is the parent's on layer 0.
    ASSERT_EQ(Cast(100, 8192), 2);
    EXPECT_EQ(hits[0].gameObject(), &zone);
    EXPECT_EQ(hits[1].gameObject(), &receiver);
    EXPECT_EQ(hits[1].rigidbody(), &BodyOf(body));
    ASSERT_EQ(Cast(100, 1), 1);
    EXPECT_EQ(hits[0].gameObject(), &body);

    // Disabled and inactive colliders are not there.
    zone.GetComponent<Collider>()->SetEnabled(false);
    receiver.SetActive(false);
    EXPECT_EQ(Cast(100, 8192), 0);
}

TEST_F(RaycastTest, CastSeesCollidersWhereCodeJustPutThem) {
    GameObject& receiver = Box("Receiver", {5, 0, 4}, {1, 1, 1}, false);
    receiver.SetLayer(13);
    GameObject& body = Box("Body", {-5, 0, 6}, {1, 1, 1}, true);
    BodyOf(body).SetUseGravity(false);
    body.SetLayer(13);
    t.StepFrames(1);
    // Both start 5 units off the ray, so the later hits can only come from the new positions.
    EXPECT_EQ(Cast(100, 8192), 0);
    receiver.transform().SetPosition({0, 0, 4});  // no step in between
    body.transform().SetPosition({0, 0, 6});
    ASSERT_EQ(Cast(100, 8192), 2);
    EXPECT_EQ(hits[0].gameObject(), &receiver);
    EXPECT_EQ(hits[1].gameObject(), &body);
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    Row({0});
    // A zero or NaN direction and a negative distance give 0, while an infinite distance is a
    // valid unlimited ray.
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 0}, 100, hits), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, NAN}, 100, hits), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 1}, -1, hits), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(t.context(), {0, 0, 0}, {0, 0, 1}, INFINITY, hits), 1);
}

}  // namespace
