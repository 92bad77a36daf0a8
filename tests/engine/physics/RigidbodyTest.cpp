/*
 * Checks how rigid bodies and their colliders move and react when properties, transforms or the
 * hierarchy change. Each test builds a small scene, advances the engine by frames, seconds or
 * fixed steps, and compares positions and velocities with values worked out from the box sizes.
 * Changes made through setters or transforms are judged after further stepping, since the
 * simulation has to act on them first. The floor's top lies at y = 0, so an unscaled, centred box
 * resting on it has its origin at half its height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class RigidbodyTest : public ::testing::Test, public PhysicsFixture {};

TEST_F(RigidbodyTest, BodiesFallAndComeToRestOnAStaticFloor) {
    Floor();
    GameObject& box = Box("Box", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, true);
    // Not a child in the hierarchy but a second body that lands on the first: 0.25 for the lower
    // centre plus one box height of 0.5 gives 0.75.
    GameObject& child = Box("Stack", {0.1f, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(0.5);
    EXPECT_LT(box.transform().position().y, 2.f);
    EXPECT_LT(BodyOf(box).velocity().y, -1.f);

    t.StepSeconds(4);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(child.transform().position().y, 0.75f, 0.03f);
    EXPECT_LT(glm::length(BodyOf(box).velocity()), 0.05f);
    t.StepSeconds(3);
    EXPECT_TRUE(BodyOf(box).IsSleeping());
}

TEST_F(RigidbodyTest, SlowWeightlessBodyKeepsDrifting) {
    GameObject& balloon = Box("Balloon", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    BodyOf(balloon).SetUseGravity(false);
    BodyOf(balloon).SetVelocity({0, 0.3f, 0});
    t.StepSeconds(5);
    // 0.3 m/s for 5 s is 1.5 units. A body put to sleep for being slow would stop short of that.
    EXPECT_NEAR(balloon.transform().position().y, 1.5f, 0.03f);
    EXPECT_FALSE(BodyOf(balloon).IsSleeping());
}

TEST_F(RigidbodyTest, GravityOffFloatsAndOnAgainFalls) {
    GameObject& box = Box("Box", {0, 3, 0}, {1, 1, 1}, true);
    Rigidbody& rb = BodyOf(box);
    rb.SetUseGravity(false);
    t.StepSeconds(3);  // long enough to fall asleep
    EXPECT_EQ(box.transform().position(), Vector3(0, 3, 0));
    // Switching gravity on has to wake the body as well, or it would go on hanging at y = 3.
    rb.SetUseGravity(true);
    t.StepSeconds(0.5);
    EXPECT_LT(box.transform().position().y, 2.f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirDefinitionsSay) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 expected;  // after one fixed step, from (2, 0, 0) pushed with (10, 0, 0)
    };
    const float dt = Clock::kFixedDeltaTime;
    // Force and Acceleration are spread over the step, while Impulse and VelocityChange act whole;
    // Force and Impulse are also divided by the mass. With a step of 0.02 s and mass 2 the speeds
    // gained are 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 2.f, {10 * dt / 2, 0, 0}},
        {ForceMode::Acceleration, 2.f, {10 * dt, 0, 0}},
        {ForceMode::Impulse, 2.f, {10.f / 2, 0, 0}},
        {ForceMode::VelocityChange, 2.f, {10.f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& g = Box("Body", {0, 0, 0}, {1, 1, 1}, true);
        Rigidbody& rb = BodyOf(g);
        rb.SetUseGravity(false);
        rb.SetMass(c.mass);
        // Steps ends as soon as the requested step has run, so the velocity read after the push
        // reflects exactly one step of it.
        Steps(1);
        rb.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-4f);
        // A force lasts one step only; the other modes never linger either.
        const float after = rb.velocity().x;
        Steps(2);
        EXPECT_NEAR(rb.velocity().x, after, 1e-5f);
        // The next case puts its body at the same origin, so this one is removed and a frame
        // passes first; otherwise the two could collide and spoil the measured speed.
        Destroy(&g);
        t.StepFrames(1);
    }
}

TEST_F(RigidbodyTest, DragSlowsAndFreezeRotationKeepsTheBodyUpright) {
    GameObject& g = Box("Body", {0, 0, 0}, {1, 1, 1}, true);
    Rigidbody& rb = BodyOf(g);
    rb.SetUseGravity(false);
    rb.SetDrag(5.f);
    rb.SetVelocity({4, 0, 0});
    Steps(1);
    // Drag divides the velocity by 1 + dt * drag each step: with dt = 0.02 that is 4 / 1.1, about
    // 3.64. The division cannot reverse the motion, however large the drag is.
    EXPECT_NEAR(rb.velocity().x, 4.f / (1.f + Clock::kFixedDeltaTime * 5.f), 1e-4f);

    rb.SetFreezeRotation(true);
    rb.SetAngularVelocity({0, 3, 0});
    Steps(5);
    // The spin was set after the freeze, and the rotation must still be exactly the identity (w
    // comes first), so the comparison has no tolerance.
    EXPECT_EQ(g.transform().rotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsMovedTransformAndPushesDynamicOnes) {
    Floor();
    GameObject& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
    BodyOf(pusher).SetIsKinematic(true);
    GameObject& box = Box("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(1);
    EXPECT_EQ(pusher.transform().position(), Vector3(-3, 0.5f, 0));

    // Six units in 2 s is a steady 3 m/s. Stepping 2.1 s lets the tween finish, so the end
    // position can be compared exactly. The pusher's front face then stands at x = 3.5.
    tween::Move(pusher.transform(), {3, 0.5f, 0}, 2.f).SetEase(Ease::Linear);
    t.StepSeconds(2.1);
    EXPECT_EQ(pusher.transform().position(), Vector3(3, 0.5f, 0));
    EXPECT_GT(box.transform().position().x, 3.4f);  // ahead of the pusher's face

    // The ray cast sees where the kinematic body is now.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.context(), {3, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject(), &pusher);
}

TEST_F(RigidbodyTest, KinematicBodyPutFarAwayIsATeleportNotAPush) {
    Floor();
    GameObject& seat = Box("Seat", {-8, 0.5f, 0}, {1, 1, 1}, true);
    BodyOf(seat).SetIsKinematic(true);
    GameObject& box = Box("Box", {0.6f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(1);
    // Read as motion, 8 units in one 0.02 s step would be 400 m/s. The seat's right face lands at
    // 0.5 and the box's left face is at 0.35, so a 0.15 overlap remains to be pushed apart; the
    // speed limit of 6 leaves room for that but not for a hit.
    seat.transform().SetPosition({0, 0.5f, 0});  // lands overlapping the box
    t.StepSeconds(0.2);
    EXPECT_LT(glm::length(BodyOf(box).velocity()), 6.f);
    EXPECT_EQ(BodyOf(seat).velocity(), Vector3(0.f));
}

TEST_F(RigidbodyTest, StaticColliderFollowsItsTransformAndSleepersNoticeIt) {
    GameObject& floor = Floor();
    GameObject& box = Box("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(4);
    // The box has to be asleep here, or the move below would not show that a sleeper wakes when
    // its support leaves.
    ASSERT_TRUE(BodyOf(box).IsSleeping());
    floor.transform().SetPosition({0, -3.5f, 0});
    t.StepSeconds(2);
    // The floor's top is now at -3, and half the box's height is 0.25.
    EXPECT_NEAR(box.transform().position().y, -2.75f, 0.03f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenJoinTheBodyAsOneCompound) {
    Floor();
    // A dumbbell: two child boxes one unit apart, the root has no collider of its own.
    GameObject& root = t.Create("Root");
    root.transform().SetPosition({0, 2, 0});
    root.AddComponent<Rigidbody>();
    // Box sets world positions even for children, so both ends sit level with the root at y = 2
    // and the root comes to rest at the child boxes' half height.
    GameObject& left = Box("Left", {-1, 2, 0}, {0.5f, 0.5f, 0.5f}, false, &root);
    Box("Right", {1, 2, 0}, {0.5f, 0.5f, 0.5f}, false, &root);
    t.StepSeconds(3);
    EXPECT_NEAR(root.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left.transform().position().x, -1.f, 0.05f);
    EXPECT_EQ(left.GetComponent<Collider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());

    // A child collider left on the body's object keeps the body afloat when the body is gone:
    // its colliders become static.
    Destroy(root.GetComponent<Rigidbody>());
    t.StepFrames(1);
    EXPECT_EQ(left.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    GameObject& drop = Box("Drop", {-1, 2, 0}, {0.2f, 0.2f, 0.2f}, true);
    t.StepSeconds(2);
    // The left box stayed where it had come to rest, with its top at 0.5, and the drop's half
    // height adds 0.1.
    EXPECT_NEAR(drop.transform().position().y, 0.6f, 0.03f);
}

TEST_F(RigidbodyTest, BoxFollowsItsSizeCentreAndTheObjectsScale) {
    struct Case {
        const char* what;
        Vector3 scale, size, center;
        float restingY;  // of the object's origin
    };
    // The resting height is scale.y * (size.y / 2 - center.y), because the scale stretches the
    // size and the centre offset alike. For the last case that is 2 * (0.25 - 0.25) = 0.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0.25f},
        {"scaled", {2, 2, 2}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0.5f},
        {"taller", {1, 1, 1}, {0.5f, 1.5f, 0.5f}, {0, 0, 0}, 0.75f},
        {"centre above the origin", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0, 0.25f, 0}, 0.f},
        {"centre scaled too", {1, 2, 1}, {0.5f, 0.5f, 0.5f}, {0, 0.25f, 0}, 0.f},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& g = Box("Box", {0, 2, 0}, {1, 1, 1}, true);
        g.transform().SetLocalScale(c.scale);
        BodyOf(g).SetFreezeRotation(true);
        BoxCollider& box = *g.GetComponent<BoxCollider>();
        box.SetSize(c.size);
        box.SetCenter(c.center);
        t.StepSeconds(2);
        EXPECT_NEAR(g.transform().position().y, c.restingY, 0.02f);
        Destroy(&g);
        t.StepFrames(1);
    }

    // Changed while resting, as a tween of the scale or the scene's code would.
    GameObject& g = Box("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
    BodyOf(g).SetFreezeRotation(true);
    t.StepSeconds(3);
    // Growing in place sinks the box's underside to -0.25, below the floor's top, so the body must
    // be pushed up to 0.5.
    g.transform().SetLocalScale(Vector3(2.f));
    t.StepSeconds(1);
    EXPECT_NEAR(g.transform().position().y, 0.5f, 0.02f);
    // The offset is scaled to 1 unit, which lifts the collider off the floor. The body falls until
    // the origin is at 0.5 - 1 = -0.5, below the floor's top.
    g.GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    t.StepSeconds(1);
    EXPECT_NEAR(g.transform().position().y, -0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ReparentedCollidersChangeBody) {
    Floor();
    GameObject& cart = Box("Cart", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, true);
    // Without gravity the cart stays in the air until the crate has joined it, so the fall that
    // follows is one they share.
    BodyOf(cart).SetUseGravity(false);
    GameObject& crate = Box("Crate", {3, 3, 0}, {0.5f, 0.5f, 0.5f}, false);  // static, in the air
    t.StepSeconds(0.5);
    crate.transform().SetParent(&cart.transform());
    t.StepSeconds(0.1);
    Collider& crateBox = *crate.GetComponent<Collider>();
    EXPECT_EQ(crateBox.attachedRigidbody(), &BodyOf(cart));
    BodyOf(cart).SetUseGravity(true);
    t.StepSeconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);  // it fell with the cart

    crate.transform().SetParent(nullptr);
    crate.transform().SetPosition({3, 2, 0});
    t.StepSeconds(0.1);
    // Leaving the parent also ends the tie to its body. The crate hangs at y = 2 with its top at
    // 2.25, and the drop's half height of 0.1 gives 2.35.
    EXPECT_EQ(crateBox.attachedRigidbody(), nullptr);
    GameObject& drop = Box("Drop", {3, 3, 0}, {0.2f, 0.2f, 0.2f}, true);
    t.StepSeconds(1.5);
    EXPECT_NEAR(drop.transform().position().y, 2.35f, 0.03f);  // resting on the crate, static again
}

TEST_F(RigidbodyTest, LayerMatrixLetsChosenLayersPassThrough) {
    GameObject& floor = Floor();
    floor.SetLayer(3);
    GameObject& ghost = Box("Ghost", {-1, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    ghost.SetLayer(7);
    GameObject& solid = Box("Solid", {1, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    world().IgnoreLayerCollision(7, 3);
    // Asked with the layers swapped, because the rule holds for the pair in either order.
    EXPECT_TRUE(world().GetIgnoreLayerCollision(3, 7));
    t.StepSeconds(1.5);
    EXPECT_LT(ghost.transform().position().y, -2.f);
    EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, DetectCollisionsOffFallsThrough) {
    Floor();
    GameObject& box = Box("Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    BodyOf(box).SetDetectCollisions(false);
    t.StepSeconds(1.5);
    EXPECT_LT(box.transform().position().y, -2.f);
}

TEST_F(RigidbodyTest, BouncinessBouncesAndBadValuesAreRefused) {
    GameObject& floor = Floor();
    GameObject& ball = Box("Ball", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, true);
    floor.GetComponent<Collider>()->SetMaterial({0.6f, 1.f});
    ball.GetComponent<Collider>()->SetMaterial({0.6f, 1.f});
    float peakAfterBounce = 0.f;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        t.StepFrames(1);
        if (BodyOf(ball).velocity().y > 0.5f) bounced = true;
        // Heights count only once the ball has moved upward, otherwise the starting height of 2
        // would pass for the bounce's peak.
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball.transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(peakAfterBounce, 1.f);

    ScopedLogCapture log;
    BodyOf(ball).SetMass(-1);
    BodyOf(ball).SetVelocity({NAN, 0, 0});
    ball.GetComponent<BoxCollider>()->SetSize({-1, 1, 1});
    // Each of the three bad values is refused with its own warning, and the earlier value stays in
    // force. A NaN let through would spread into the position, which the check after two more
    // frames would show.
    EXPECT_EQ(log.Count("ignored", LogLevel::Warning), 3);
    EXPECT_EQ(BodyOf(ball).mass(), 1.f);
    EXPECT_EQ(ball.GetComponent<BoxCollider>()->size(), Vector3(0.5f));
    t.StepFrames(2);
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
}

TEST_F(RigidbodyTest, EachColliderOfABodyKeepsItsOwnMaterialAndLayer) {
    GameObject& floor = Floor();
    // The floor has no friction of its own, so the grippy sled can only stop if the pair's
    // friction is neither the product nor the minimum of the two values; both would be 0.
    floor.GetComponent<Collider>()->SetMaterial({0.f, 0.f});
    // Two sleds alike but for the runner's friction, pushed off at the same speed.
    const auto sled = [&](const char* name, float z, float friction) -> GameObject& {
        GameObject& root = t.Create(name);
        root.transform().SetPosition({0, 0.25f, z});
        root.AddComponent<Rigidbody>().SetFreezeRotation(true);
        GameObject& runner = Box("Runner", {0, 0.25f, z}, {0.5f, 0.5f, 0.5f}, false, &root);
        runner.GetComponent<Collider>()->SetMaterial({friction, 0.f});
        // A second child on a layer that passes through the floor: it must not hold the sled up.
        GameObject& mast = Box("Mast", {0, 0.05f, z}, {0.1f, 0.5f, 0.1f}, false, &root);
        mast.SetLayer(6);
        return root;
    };
    world().IgnoreLayerCollision(6, 0);
    GameObject& icy = sled("Icy", -2, 0.f);
    GameObject& grippy = sled("Grippy", 2, 2.f);
    Steps(2);
    BodyOf(icy).SetVelocity({3, 0, 0});
    BodyOf(grippy).SetVelocity({3, 0, 0});
    t.StepSeconds(1);
    // Free sliding covers 3 m/s * 1 s = 3 units.
    EXPECT_NEAR(icy.transform().position().x, 3.f, 0.15f);
    EXPECT_LT(grippy.transform().position().x, 1.f);
    EXPECT_NEAR(icy.transform().position().y, 0.25f, 0.02f);

    // The dragging material swapped in and out takes effect at once.
    icy.transform().Find("Runner")->gameObject().GetComponent<Collider>()->SetMaterial({2.f, 0.f});
    BodyOf(icy).SetVelocity({3, 0, 0});
    // The sled is already near x = 3, so the braking distance is measured from here.
    const float before = icy.transform().position().x;
    t.StepSeconds(1);
    EXPECT_LT(icy.transform().position().x - before, 1.f);
}

TEST_F(RigidbodyTest, TurningATriggerSolidAndBackChangesWhatItDoes) {
    GameObject& floor = Floor();
    GameObject& box = Box("Box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(1);
    floor.GetComponent<Collider>()->SetIsTrigger(true);
    t.StepSeconds(0.5);
    EXPECT_LT(box.transform().position().y, -0.5f);  // nothing holds it now
    floor.GetComponent<Collider>()->SetIsTrigger(false);
    // The floor moves before the next step because the box has sunk to where the floor used to be;
    // turned solid there, it would overlap the box. Its new top is -4.5, so the box rests at
    // -4.25.
    floor.transform().SetPosition({0, -5, 0});
    t.StepSeconds(2);
    EXPECT_NEAR(box.transform().position().y, -4.25f, 0.05f);
}

// Two engines built alike and played alike end bit for bit in the same place.
TEST(PhysicsDeterminismTest, SameInputsGiveTheSamePositionsBitForBit) {
    const auto run = [] {
        PhysicsFixture f;
        f.Floor();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 30; ++i) {
            // Columns repeat every five boxes and depths every three: box 7 starts at x = 0, y =
            // 5.2, z = 0.1. The offsets and turns make the pile tumble through many contacts,
            // where a difference in processing order would show.
            GameObject& b = f.Box(std::to_string(i), {0.3f * (i % 5) - 0.6f, 1 + 0.6f * i, 0.1f * (i % 3)},
                                  {0.5f, 0.5f, 0.5f}, true);
            b.transform().SetEulerAngles({7.f * i, 11.f * i, 0});
            boxes.push_back(&b);
        }
        BodyOf(*boxes[3]).AddForce({40, 0, 10});
        f.t.StepSeconds(4);
        // Plain numbers are copied out, seven for each box, because the fixture and its objects
        // are gone once the lambda returns.
        std::vector<float> out;
        for (GameObject* b : boxes) {
            const Vector3 p = b->transform().position();
            const Quaternion q = b->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would count as different.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

}  // namespace
