/*
 * Pins down the rotation convention first, on plain math functions, and then the transform
 * hierarchy built on it. The convention tests turn known axes and convert between Euler angles and
 * quaternions. The hierarchy tests create small parent and child trees in a test engine, change
 * one transform and read placement, order or paths from another. Angles are in degrees, and
 * expected values are worked out by hand, so comparisons allow a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/runtime/TestSupport.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negative describe the same rotation, so the dot product of two equal unit
// rotations may be 1 or -1; hence the absolute value.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-4f);
}

// Rotating `input` by the angles in `euler` must give `expected`.
struct AxisCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

}  // namespace

TEST(EulerConvention, LeftHandedRotationsTurnAxesAsTheGameExpects) {
    // In the last case pitch tips forward to (0, -1, 0). That lies on the yaw axis, so the yaw of
    // 90 leaves it unchanged.
    const AxisCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right: forward turns to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch: forward tips down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right turns up
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        // Z first, then X, then Y: up rolls to left, stays under the pitch, yaws to forward.
        {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(math::FromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(EulerConvention, ComposesAsYawTimesPitchTimesRoll) {
    const Vector3 e{30, 50, 70};
    // The rightmost factor acts first: roll by z, then pitch by x, then yaw by y.
    const Quaternion expected = math::AngleAxis(50, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) *
                                math::AngleAxis(70, {0, 0, 1});
    ExpectSameRotation(math::FromEuler(e), expected);
}

TEST(EulerConvention, RoundTripsIntoZeroTo360) {
    // Each pitch here lies within 90 degrees of level (350 counts as -10), which lets the same
    // angles come back. Steeper pitches are tested separately.
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},    {350, 10, 200}, {45, 300, 0},
                             {0, 0, 359.5f}, {80, 179, 181}, {-30, -40, -50}, {0, 720, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vector3 back = math::ToEuler(math::FromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
            // Compares around the circle: -30 comes back as 330 and 720 as 0, both a difference of
            // zero.
            EXPECT_NEAR(math::DeltaAngle(back[i], e[i]), 0.f, 1e-2f);
        }
    }
}

TEST(EulerConvention, PitchBeyondNinetyComesBackAsAnEquivalentRotation) {
    // Pitch 120 with yaw 30 and roll 10 is the same rotation as pitch 60 with yaw 210 and roll
    // 190, so rotations are compared and not angles.
    const Vector3 e{120, 30, 10};
    const Quaternion q = math::FromEuler(e);
    ExpectSameRotation(math::FromEuler(math::ToEuler(q)), q);
    // At pitch 90, yaw and roll turn about the same axis and many pairs give one rotation; the
    // pair that comes back need not be 40 and 0.
    const Vector3 gimbal{90, 40, 0};
    ExpectSameRotation(math::FromEuler(math::ToEuler(math::FromEuler(gimbal))), math::FromEuler(gimbal));
}

class TransformTest : public ::testing::Test {
protected:
    test::TestEngine t;
};

TEST_F(TransformTest, ChildWorldPlacementFollowsParent) {
    GameObject& parent = t.Create("Parent");
    GameObject& child = t.Create("Child", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then moved
    // by 10 along x.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    parent.transform().SetLocalPosition({0, 5, 0});  // the cached world matrix must follow
    // Scale and rotation are unchanged, so the offset (2, 0, 0) is now added to (0, 5, 0).
    ExpectNear(child.transform().position(), {2, 5, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderARotatedParent) {
    GameObject& parent = t.Create("Parent");
    GameObject& child = t.Create("Child", &parent);
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 0, 90});
    child.transform().SetPosition({1, 3, 3});
    // The child is 1 above its parent in the world. The parent's roll turns right into up, so that
    // is 1 to the right in local terms.
    ExpectNear(child.transform().localPosition(), {1, 0, 0});
    child.transform().SetRotation(Quaternion(1, 0, 0, 0));
    // No rotation in the world means undoing the parent's roll of 90, and -90 is reported as 270.
    ExpectNear(child.transform().localEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject& a = t.Create("A");
    GameObject& b = t.Create("B");
    GameObject& item = t.Create("Item", &a);
    a.transform().SetPosition({5, 0, 0});
    b.transform().SetPosition({0, 3, 0});
    b.transform().SetEulerAngles({0, 90, 0});
    b.transform().SetLocalScale({2, 2, 2});
    item.transform().SetLocalPosition({1, 0, 0});

    // With true the world placement stays at (6, 0, 0) and the local values are recomputed: the
    // position becomes (0, -1.5, 3), and the scale is halved against the parent's 2.
    item.transform().SetParent(&b.transform(), true);
    ExpectNear(item.transform().position(), {6, 0, 0});
    ExpectNear(item.transform().lossyScale(), {1, 1, 1});
    ExpectNear(item.transform().forward(), {0, 0, 1});

    // With false the local values are carried over as they are, so the item moves in the world
    // when its parent changes.
    item.transform().SetParent(&a.transform(), false);
    const Vector3 local = item.transform().localPosition();
    item.transform().SetParent(&b.transform(), false);
    ExpectNear(item.transform().localPosition(), local);
    ExpectNear(item.transform().position(), b.transform().TransformPoint(local));

    item.transform().SetParent(nullptr, true);
    EXPECT_EQ(item.transform().parent(), nullptr);
    // Without a parent the item becomes a root of the scene and is found by its bare name.
    EXPECT_EQ(t.scene().Find("Item"), &item);
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    GameObject& a = t.Create("A");
    GameObject& b = t.Create("B", &a);
    // This would close a loop between the two. The call changes nothing: `a` stays a root and `b`
    // stays its child.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    GameObject& room = t.Create("Room");
    GameObject& bed = t.Create("Bed", &room);
    GameObject& lamp = t.Create("Lamp", &room);
    GameObject& pillow = t.Create("Pillow", &bed);
    EXPECT_EQ(room.transform().childCount(), 2);
    // New children go to the end, so Bed has index 0 and Lamp index 1.
    EXPECT_EQ(lamp.transform().GetSiblingIndex(), 1);
    lamp.transform().SetAsFirstSibling();
    EXPECT_EQ(room.transform().GetChild(0), &lamp.transform());
    bed.transform().SetSiblingIndex(0);
    EXPECT_EQ(room.transform().GetChild(0), &bed.transform());
    // An index past the last child gives null.
    EXPECT_EQ(room.transform().GetChild(5), nullptr);
    EXPECT_EQ(room.Find("Bed/Pillow"), &pillow);
    EXPECT_EQ(room.Find("Bed/Nothing"), nullptr);
    // Paths given to the scene start at a root object, those given to an object start below it.
    EXPECT_EQ(t.scene().Find("Room/Bed/Pillow"), &pillow);
    EXPECT_EQ(pillow.path(), "Room/Bed/Pillow");
}

TEST_F(TransformTest, WorldVersionChangesOnlyWhenSomethingAboveMoved) {
    GameObject& parent = t.Create("Parent");
    GameObject& child = t.Create("Child", &parent);
    const uint32_t v = child.transform().worldVersion();
    EXPECT_EQ(child.transform().worldVersion(), v);
    // Moves the parent alone; the child's local values stay the same, yet its version must change.
    parent.transform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child.transform().worldVersion(), v);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    GameObject& g = t.Create("G");
    g.transform().LookAt({5, 0, 0});
    ExpectNear(g.transform().forward(), {1, 0, 0});
    g.transform().SetPosition({1, 0, 0});
    // A quarter turn about the y axis carries +x to -z, in line with the yaw cases above.
    g.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(g.transform().position(), {0, 0, -1});
}
