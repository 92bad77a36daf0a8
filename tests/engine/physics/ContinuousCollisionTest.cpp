#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class ContinuousCollisionTest : public ::testing::Test, public PhysicsFixture {};

struct Throw {
    const char* name;
    Vector3 size;
    float speed;  // m/s toward the wall
    bool compound;
};

// A wall as thin as a room's side wall, its inner face at x = 4.5. At 50 steps a second a body crosses the
// 0.25 wall in one step from 12.5 m/s on; without continuous collision every one of these ends beyond it.
TEST_F(ContinuousCollisionTest, FastBodiesStopAtAThinWall) {
    const Throw throws[] = {
        {"small box, a flick", {0.2f, 0.2f, 0.2f}, 30.f, false},
        {"small box, a drag's top speed", {0.2f, 0.2f, 0.2f}, 90.f, false},
        {"flat plate", {0.5f, 0.05f, 0.5f}, 60.f, false},
        {"large box", {0.8f, 0.8f, 0.8f}, 200.f, false},
        {"two-part body", {0.15f, 0.3f, 0.15f}, 80.f, true},
    };
    for (const Throw& th : throws) {
        SCOPED_TRACE(th.name);
        PhysicsFixture f;
        f.Box("Wall", {4.625f, 1.5f, 0}, {0.25f, 3, 4}, false);
        GameObject& body = f.Box("Body", {3.f, 1.5f, 0}, th.size, true);
        if (th.compound) {
            GameObject& part = f.t.Create("Part", &body);
            part.transform().SetLocalPosition({0.f, 0.2f, 0.f});
            part.AddComponent<BoxCollider>().SetSize({0.3f, 0.1f, 0.3f});
        }
        Rigidbody& rb = BodyOf(body);
        rb.SetUseGravity(false);
        rb.SetVelocity({th.speed, 0.f, 0.f});
        f.Steps(10);
        EXPECT_LT(body.transform().position().x, 4.5f);
    }
}

// The sweep sees only what the body would touch: triggers and ignored layers stay open.
TEST_F(ContinuousCollisionTest, FastBodiesStillPassTriggersAndIgnoredLayers) {
    GameObject& sensor = Box("Sensor", {2.f, 1.5f, 0}, {0.25f, 3, 4}, false);
    sensor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& screen = Box("Screen", {4.f, 1.5f, 0}, {0.25f, 3, 4}, false);
    screen.SetLayer(5);
    world().IgnoreLayerCollision(5, 0);
    GameObject& body = Box("Body", {0.f, 1.5f, 0}, {0.2f, 0.2f, 0.2f}, true);
    BodyOf(body).SetUseGravity(false);
    BodyOf(body).SetVelocity({60.f, 0.f, 0.f});
    Steps(5);
    EXPECT_GT(body.transform().position().x, 5.f);
}

}  // namespace
