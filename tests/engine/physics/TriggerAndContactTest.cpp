#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class TriggerAndContactTest : public ::testing::Test, public PhysicsFixture {
protected:
    Journal Take() { return std::exchange(journal, {}); }
    ContactRecorder& Listen(GameObject& g) { return g.AddComponent<ContactRecorder>(journal); }

    // A static trigger zone at the origin and a floating body heading through it along x.
    GameObject& Zone() {
        GameObject& z = Box("Zone", {0, 0, 0}, {1, 1, 1}, false);
        z.GetComponent<Collider>()->SetIsTrigger(true);
        Listen(z);
        return z;
    }
    GameObject& Mover(float x, float speed) {
        GameObject& m = Box("Mover", {x, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        BodyOf(m).SetUseGravity(false);
        BodyOf(m).SetVelocity({speed, 0, 0});
        Listen(m);
        return m;
    }

    Journal journal;  // outlives the engine
};

TEST_F(TriggerAndContactTest, PassingThroughATriggerEntersAndExitsOnceOnBothSides) {
    Zone();
    GameObject& mover = Mover(-2, 2);
    t.StepSeconds(0.5);
    EXPECT_TRUE(Take().empty());
    t.StepSeconds(0.5);
    EXPECT_EQ(Take(), (Journal{"Zone.Enter(Mover)", "Mover.Enter(Zone)"}));
    t.StepSeconds(1);
    EXPECT_EQ(Take(), (Journal{"Zone.Exit(Mover)", "Mover.Exit(Zone)"}));
    EXPECT_GT(mover.transform().position().x, 1.f);  // a trigger does not stop anything
    t.StepSeconds(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerAndContactTest, LeavingTheWorldWhileOverlappingSendsTheExitsAtOnce) {
    enum class Leave { DisableTrigger, DisableMover, DeactivateMover, DestroyMover };
    struct Case {
        Leave how;
        Journal exits;  // heard right after, within the frame
    };
    const Case cases[] = {
        // The trigger's own object is still active: its other components hear the exit too.
        {Leave::DisableTrigger, {"Mover.Exit(Zone)", "Zone.Exit(Mover)"}},
        {Leave::DisableMover, {"Zone.Exit(Mover)", "Mover.Exit(Zone)"}},
        {Leave::DeactivateMover, {"Zone.Exit(Mover)"}},
        {Leave::DestroyMover, {"Zone.Exit(Mover)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        GameObject& zone = Zone();
        GameObject& mover = Mover(0, 0);
        t.StepSeconds(0.1);
        ASSERT_EQ(Take(), (Journal{"Zone.Enter(Mover)", "Mover.Enter(Zone)"}));
        switch (c.how) {
            case Leave::DisableTrigger:
                zone.GetComponent<Collider>()->SetEnabled(false);
                break;
            case Leave::DisableMover:
                mover.GetComponent<Collider>()->SetEnabled(false);
                break;
            case Leave::DeactivateMover:
                mover.SetActive(false);
                break;
            case Leave::DestroyMover:
                Destroy(&mover);
                break;
        }
        t.StepFrames(1);
        EXPECT_EQ(Take(), c.exits);
        t.StepSeconds(0.2);
        EXPECT_TRUE(Take().empty());  // no second exit, and nothing enters while away

        // Back in the world while still overlapping: one new enter.
        if (c.how == Leave::DisableTrigger) {
            zone.GetComponent<Collider>()->SetEnabled(true);
            t.StepSeconds(0.1);
            // The re-enabled zone counts as newer than the mover: the pair's calls swap order.
            EXPECT_EQ(Take(), (Journal{"Mover.Enter(Zone)", "Zone.Enter(Mover)"}));
        }
        Destroy(&zone);
        if (c.how != Leave::DestroyMover) Destroy(&mover);
        t.StepFrames(1);
        Take();
    }
}

TEST_F(TriggerAndContactTest, SleepingBodyInsideATriggerStaysInside) {
    Floor();
    GameObject& zone = Box("Zone", {0, 0.5f, 0}, {2, 1, 2}, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    Listen(zone);
    GameObject& box = Box("Box", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, true);
    t.StepSeconds(5);
    EXPECT_TRUE(BodyOf(box).IsSleeping());
    EXPECT_EQ(Take(), (Journal{"Zone.Enter(Box)"}));
}

TEST_F(TriggerAndContactTest, TriggerOnAChildOfABodyTellsTheChildAndTheBodysObject) {
    GameObject& zone = Zone();
    GameObject& mover = Mover(-2, 2);
    GameObject& sensor = Box("Sensor", {-2, 0, 0}, {0.2f, 0.2f, 0.2f}, false, &mover);
    sensor.GetComponent<Collider>()->SetIsTrigger(true);
    sensor.SetLayer(4);
    Listen(sensor);
    mover.GetComponent<Collider>()->SetEnabled(false);  // only the sensor touches
    EXPECT_EQ(sensor.GetComponent<Collider>()->attachedRigidbody(), &BodyOf(mover));
    t.StepSeconds(1);
    EXPECT_EQ(Take(), (Journal{"Zone.Enter(Sensor)", "Sensor.Enter(Zone)", "Mover.Enter(Zone)"}));
    // The sensor follows its body, and the ray cast finds it there.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(t.context(), sensor.transform().position() + Vector3(0, 5, 0), {0, -1, 0},
                                 hit, 10, 1u << 4));
    EXPECT_EQ(hit.gameObject(), &sensor);
    (void)zone;
}

TEST_F(TriggerAndContactTest, ContactBeginsOncePerTouchWithTheOtherSidesFacts) {
    GameObject& floor = Floor();
    Listen(floor);
    GameObject& box = Box("Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    ContactRecorder& boxEar = Listen(box);
    t.StepSeconds(3);  // falls, settles, rests: one touch
    EXPECT_EQ(Take(), (Journal{"Floor.Contact(Box)", "Box.Contact(Floor)"}));
    const Collision& c = boxEar.lastCollision;
    EXPECT_EQ(c.gameObject, &floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_GT(c.normal.y, 0.9f);            // from the floor toward the box
    EXPECT_LT(c.relativeVelocity.y, -2.f);  // the box came down at about 3 m/s
    EXPECT_NEAR(c.point.y, 0.f, 0.1f);      // up to one step deep at 3 m/s

    // Lifted off and dropped again: a second touch.
    box.transform().SetPosition({0, 1, 0});
    t.StepSeconds(2);
    EXPECT_EQ(Take(), (Journal{"Floor.Contact(Box)", "Box.Contact(Floor)"}));

    // Sliding along the floor stays one touch.
    BodyOf(box).SetVelocity({3, 0, 0});
    t.StepSeconds(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerAndContactTest, NoCallsWithoutADynamicBodyOrAcrossIgnoredLayers) {
    Floor();
    GameObject& kinematic = Box("Kinematic", {0, 0.2f, 0}, {1, 1, 1}, true);
    BodyOf(kinematic).SetIsKinematic(true);
    Listen(kinematic);
    GameObject& wall = Box("Wall", {0.5f, 0.5f, 0}, {1, 1, 1}, false);
    Listen(wall);
    world().IgnoreLayerCollision(0, 9);
    GameObject& ghost = Box("Ghost", {3, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    ghost.SetLayer(9);
    Listen(ghost);
    t.StepSeconds(1);
    EXPECT_TRUE(Take().empty());
}

// Handlers may destroy what they touch; the other side then hears nothing more.
class Smasher : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        Destroy(c.gameObject);
    }
    int calls = 0;
};

TEST_F(TriggerAndContactTest, HandlerMayDestroyTheOtherSide) {
    GameObject& floor = Floor();
    Smasher& smasher = floor.AddComponent<Smasher>();
    GameObject& box = Box("Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    Listen(box);
    Ref<GameObject> boxRef = &box;
    t.StepSeconds(2);
    EXPECT_EQ(smasher.calls, 1);
    EXPECT_FALSE(boxRef);
    EXPECT_TRUE(Take().empty());
}

}  // namespace

namespace {

// Two bodies whose trigger children overlap (no solid contact between them) hear each other.
TEST_F(TriggerAndContactTest, TriggersOfTwoBodiesOverlapEachOther) {
    GameObject& a = Mover(-2, 2);
    GameObject& b = Mover(2, -2);
    a.name = "A";
    b.name = "B";
    for (GameObject* g : {&a, &b}) {
        g->GetComponent<Collider>()->SetIsTrigger(true);
        BodyOf(*g).SetVelocity(g == &a ? Vector3(2, 0, 0) : Vector3(-2, 0, 0));
    }
    t.StepSeconds(1.2);
    EXPECT_EQ(Take(), (Journal{"A.Enter(B)", "B.Enter(A)"}));
    t.StepSeconds(1);
    EXPECT_EQ(Take(), (Journal{"A.Exit(B)", "B.Exit(A)"}));
}

}  // namespace
