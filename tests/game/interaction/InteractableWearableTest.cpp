/*
 * Puts wearable things on a child's hands, head and body and takes them off again. Wearing hangs
 * the item under a pivot of that part, gives it the part's pose and parks it: busy, kinematic and
 * with its touch collider off. Releasing undoes this and hands the item back to the room. Item and
 * character point at each other, so the tests check both ends of that link. Poses are covered by a
 * parameterised suite, and the push on a replaced hat is read from its velocity after one physics
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/InteractableWearable.h"
#include "tests/game/interaction/WearableWorld.h"

namespace {

using engine::Vector3;
using game::CharacterBodyPart;
using wearable_test::WearableWorld;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Same turn, whatever Euler angles name it.
void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b, const std::string& what) {
    // A quaternion and its negative describe the same turn, so the sign of the dot product is
    // dropped. For unit quaternions the result is 1 when the turns match, and a tolerance of 1e-4
    // lets through about 1.6 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-4f) << what;
}

// One row of the pose suite: the part to wear the item on, and the pivot and pose expected there.
// The position is expected on the item itself, the angles and scale on its View.
struct PoseCase {
    const char* name;
    CharacterBodyPart part;
    bool ignoreHandRotation;
    const char* pivot;
    Vector3 position, euler, scale;
};

class WearablePoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(WearablePoseTest, EachPartUsesItsPoseAndPivotAndTheRightHandMirrorsTheLeft) {
    const PoseCase& c = GetParam();
    WearableWorld w;
    // All three flags are on because the same item is worn on a hand, the head or the body,
    // depending on the row.
    auto& item = w.Wearable("Item", {2.f, 0.5f, 0.f}, true, true, true);
    item.IgnoreHandRotation = c.ignoreHandRotation;
    // Hand, head and body get different positions, angles and scales, so picking the wrong part's
    // pose cannot pass unnoticed.
    item.PositionOnWearingHand = {0.1f, 0.05f, 0.02f};
    item.RotationOnWearingHand = {10.f, 30.f, 20.f};
    item.ScaleOnWearingHand = Vector3(0.5f);
    item.PositionOnWearingHead = {0.f, 0.12f, 0.f};
    item.RotationOnWearingHead = {0.f, 0.f, 15.f};
    item.ScaleOnWearingHead = Vector3(1.1f);
    item.PositionOnWearingBody = {0.f, 0.f, -0.1f};
    item.RotationOnWearingBody = {-20.f, 0.f, 0.f};
    item.ScaleOnWearingBody = Vector3(0.9f);
    w.Wear(item, c.part);

    game::Interactable& thing = w.of(item);
    // This one must stop the test, since the next line goes through the parent pointer.
    ASSERT_NE(item.transform().parent(), nullptr);
    EXPECT_EQ(item.transform().parent()->gameObject().name, c.pivot);
    ExpectNear(item.transform().localPosition(), c.position, kEps, "position");
    // Compared as rotations and not as angles: the right hand's y of 360 and a y of 0 are the same
    // turn.
    ExpectSameRotation(thing.View->transform().localRotation(), engine::math::FromEuler(c.euler), "rotation");
    ExpectNear(thing.View->transform().localScale(), c.scale, kEps, "scale");
    EXPECT_EQ(item.bodyPart(), c.part);
    EXPECT_EQ(item.characterWhoWearsThis(), w.child);
}

// Mirroring belongs to the ordinary right hand pivot only. With IgnoreHandRotation set, the right
// hand uses the hand pose unchanged, so its row has the same numbers as the left hand's and
// differs just in the pivot.
INSTANTIATE_TEST_SUITE_P(Wearable, WearablePoseTest,
                         ::testing::Values(PoseCase{"LeftHand",
                                                    CharacterBodyPart::LEFTARM,
                                                    false,
                                                    "LeftHandPivot",
                                                    {0.1f, 0.05f, 0.02f},
                                                    {10.f, 30.f, 20.f},
                                                    Vector3(0.5f)},
                                           // x offset, x and z angles change sign; y becomes a full turn.
                                           PoseCase{"RightHand",
                                                    CharacterBodyPart::RIGHTARM,
                                                    false,
                                                    "RightHandPivot",
                                                    {-0.1f, 0.05f, 0.02f},
                                                    {-10.f, 360.f, -20.f},
                                                    Vector3(0.5f)},
                                           PoseCase{"LeftHandIgnoringRotation",
                                                    CharacterBodyPart::LEFTARM,
                                                    true,
                                                    "LeftHandNoRotationPivot",
                                                    {0.1f, 0.05f, 0.02f},
                                                    {10.f, 30.f, 20.f},
                                                    Vector3(0.5f)},
                                           PoseCase{"RightHandIgnoringRotation",
                                                    CharacterBodyPart::RIGHTARM,
                                                    true,
                                                    "RightHandNoRotationPivot",
                                                    {0.1f, 0.05f, 0.02f},
                                                    {10.f, 30.f, 20.f},
                                                    Vector3(0.5f)},
                                           PoseCase{"Head",
                                                    CharacterBodyPart::HEAD,
                                                    false,
                                                    "HeadPivot",
                                                    {0.f, 0.12f, 0.f},
                                                    {0.f, 0.f, 15.f},
                                                    Vector3(1.1f)},
                                           PoseCase{"Body",
                                                    CharacterBodyPart::BODY,
                                                    false,
                                                    "BodyPivot",
                                                    {0.f, 0.f, -0.1f},
                                                    {-20.f, 0.f, 0.f},
                                                    Vector3(0.9f)}),
                         [](const ::testing::TestParamInfo<PoseCase>& info) {
                             // GoogleTest builds the test names from this, so the names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(InteractableWearableTest, TheMirroredYAngleIsAFullTurnWhateverTheLeftHandsAngle) {
    WearableWorld w;
    auto& item = w.Wearable("Item", {2.f, 0.5f, 0.f}, false, true, false);
    for (float y : {0.f, 45.f, 200.f}) {
        item.RotationOnWearingHand = {5.f, y, 7.f};
        Vector3 position, rotation;
        // HandPose only works out the pose and returns it through its last two arguments, so
        // nothing needs to be worn here.
        item.HandPose(CharacterBodyPart::RIGHTARM, position, rotation);
        // A plain sign change would turn 45 into -45, but the mirrored y does not depend on the
        // input: 0, 45 and 200 all give 360. The x and z angles do flip, 5 to -5 and 7 to -7.
        EXPECT_FLOAT_EQ(rotation.y, 360.f) << y;
        EXPECT_FLOAT_EQ(rotation.x, -5.f);
        EXPECT_FLOAT_EQ(rotation.z, -7.f);
        item.HandPose(CharacterBodyPart::LEFTARM, position, rotation);
        // The left hand gets the stored angle back untouched, which also shows that asking for the
        // right hand's pose did not alter the stored one.
        EXPECT_FLOAT_EQ(rotation.y, y);
    }
}

TEST(InteractableWearableTest, WornItIsParkedAndTakenOffItIsFreeWhereItWas) {
    WearableWorld w;
    auto& hat = w.Wearable("Hat", {2.f, 0.5f, 0.f}, true, false, false);
    game::Interactable& thing = w.of(hat);
    // Read before wearing, because the head pose replaces the View's scale and release has to
    // bring this value back.
    const Vector3 viewScale = thing.View->transform().localScale();
    w.Wear(hat, CharacterBodyPart::HEAD);

    EXPECT_TRUE(hat.IsWeared());
    EXPECT_TRUE(thing.GetBusy());
    // While worn, the thing can be neither touched nor pushed: its touch collider is off, its body
    // is kinematic, its surface is a trigger and its between-things collider is inactive. The
    // checks after the release mirror this list one by one.
    EXPECT_FALSE(thing.TouchCollider->enabled());
    EXPECT_TRUE(thing.Rigidbody->isKinematic());
    EXPECT_TRUE(thing.SurfaceCollider->isTrigger());
    EXPECT_FALSE(thing.BetweenInteractablesCollider->gameObject().activeSelf());
    // The child's slot points at the item while the item names the child; the release must clear
    // both ends.
    EXPECT_EQ(w.child->HeadInteractable.get(), &hat);

    // Carried along with the child.
    w.childInteractable->transform().SetPosition({-1.f, 1.2f, 0.f});
    // The world position is taken after the child has moved, so the check after the release cannot
    // be met by the hat's old place in the room.
    const Vector3 worn = hat.transform().position();
    EXPECT_NEAR(worn.x, -1.f, kEps);

    hat.ReleaseFromWearing(false);
    EXPECT_FALSE(hat.IsWeared());
    // The item goes back under the room. Its world position has to survive the change of parent,
    // while its rotation is reset.
    EXPECT_EQ(hat.transform().parent(), &w.room->transform());
    ExpectNear(hat.transform().position(), worn, kEps, "kept where it was");
    ExpectSameRotation(hat.transform().localRotation(), engine::Quaternion(1.f, 0.f, 0.f, 0.f), "upright");
    ExpectNear(thing.View->transform().localScale(), viewScale, kEps, "view scale back");
    EXPECT_FALSE(thing.GetBusy());
    EXPECT_TRUE(thing.TouchCollider->enabled());
    EXPECT_FALSE(thing.Rigidbody->isKinematic());
    EXPECT_FALSE(thing.SurfaceCollider->isTrigger());
    EXPECT_TRUE(thing.BetweenInteractablesCollider->gameObject().activeSelf());
    EXPECT_EQ(w.child->HeadInteractable.get(), nullptr);
    EXPECT_EQ(hat.bodyPart(), CharacterBodyPart::NONE);
    EXPECT_EQ(hat.characterWhoWearsThis(), nullptr);
}

// Wearing on an occupied part first frees the old item and then throws it clear. The throw is
// worked out from the old hat's position in the room, so the test places the child off centre to
// get a direction with usable x and z parts.
TEST(InteractableWearableTest, ASecondHatPushesTheFirstOffAwayFromWhereItReturns) {
    WearableWorld w;
    auto& first = w.Wearable("FirstHat", {2.f, 0.5f, 0.f}, true, false, false);
    auto& second = w.Wearable("SecondHat", {3.f, 0.5f, 0.f}, true, false, false);
    w.childInteractable->transform().SetPosition({1.f, 1.2f, -1.f});
    w.Wear(first, CharacterBodyPart::HEAD);
    const Vector3 local = first.transform().position();  // the room sits at the origin
    // Goes through the child as a drag would, since the child is the one that knows the head is
    // already taken.
    w.child->OnDragInteractable(w.of(second), CharacterBodyPart::HEAD);
    EXPECT_TRUE(second.IsWeared());
    EXPECT_FALSE(first.IsWeared());
    EXPECT_EQ(w.child->HeadInteractable.get(), &second);
    // Freeing the first hat must not leave the head's detector off once the second is in place.
    EXPECT_TRUE(w.child->HeadTouchDetector->enabled());

    w.t.StepSeconds(0.02);  // one physics step takes the push
    const Vector3 n = glm::normalize(local);
    const Vector3 v = w.of(first).Rigidbody->velocity();
    // (-n.x, -2 n.y, -3.5 n.z): depth weighted 3.5 against sideways.
    ASSERT_GT(std::fabs(v.x), 0.1f);
    // Dividing z by x cancels the unknown strength of the push and leaves its direction. If the
    // hat's z were equal and opposite to its x, the ratio would be -3.5.
    EXPECT_NEAR(v.z / v.x, 3.5f * n.z / n.x, 0.05f);
    // The ratio stays the same if both signs flip, so this check pins the direction: the hat moves
    // against its own x offset, back towards the middle of the room.
    EXPECT_LT(v.x * n.x, 0.f);
}

TEST(InteractableWearableTest, AHatThatHidesHairHidesItOnlyOnTheHead) {
    WearableWorld w;
    // The last argument marks the hat as hiding hair. It may go on a hand as well as the head, so
    // one item shows both outcomes.
    auto& hat = w.Wearable("TopHat", {2.f, 0.5f, 0.f}, true, true, false, true);
    w.Wear(hat, CharacterBodyPart::LEFTARM);
    EXPECT_TRUE(w.topHair->activeSelf()) << "held in a hand";
    hat.ReleaseFromWearing(false);
    w.Wear(hat, CharacterBodyPart::HEAD);
    EXPECT_FALSE(w.topHair->activeSelf());
    hat.ReleaseFromWearing(false);
    // Taking the hat off has to show the hair again, or the child would stay bald after one
    // wearing.
    EXPECT_TRUE(w.topHair->activeSelf());

    auto& cap = w.Wearable("Cap", {3.f, 0.5f, 0.f}, true, false, false);
    w.Wear(cap, CharacterBodyPart::HEAD);
    EXPECT_TRUE(w.topHair->activeSelf()) << "an ordinary hat";
}

TEST(InteractableWearableTest, ItsOwnEventsHearWearingAndTakingOff) {
    WearableWorld w;
    interaction_test::Journal journal;
    interaction_test::ToyOptions o;
    game::InteractableWearable* drum = nullptr;
    w.Toy("Drum", {2.f, 0.5f, 0.f}, o, [&](game::Interactable& i) {
        // Recorder and wearable go on the same object, before the toy wakes. The pointer to the
        // wearable is kept because Toy returns only the Interactable.
        i.gameObject().AddComponent<wearable_test::RecordingWearableEvents>(journal);
        drum = &i.gameObject().AddComponent<game::InteractableWearable>();
    });
    w.Wear(*drum, CharacterBodyPart::RIGHTARM);
    // Released through the child and not through the drum, and the drum's own listener must still
    // hear it.
    w.child->ReleaseWearables(true);
    // The whole list is compared, so a repeated, swapped or extra event fails too.
    EXPECT_EQ(journal, (interaction_test::Journal{"Drum.OnWearing", "Drum.OnReleaseFromWearing"}));
    EXPECT_EQ(w.child->RightHandInteractable.get(), nullptr);
}

TEST(InteractableWearableTest, TheTouchAreaOfAWornThingStaysUprightAsTheHandTurns) {
    WearableWorld w;
    auto& toy = w.Wearable("Rattle", {2.f, 0.5f, 0.f}, false, true, false);
    w.Wear(toy, CharacterBodyPart::RIGHTARM);  // the right hand is turned 30 degrees
    // This is the rotation in the world, with the turned hand among the parents, so the touch area
    // has to cancel the hand's turn to read as identity.
    ExpectSameRotation(w.of(toy).TouchCollider->transform().rotation(),
                       engine::Quaternion(1.f, 0.f, 0.f, 0.f), "upright");
    toy.ReleaseFromWearing(false);
    // After the release the local rotation is checked, so no counter-turn from the hand may stay
    // behind on the touch area.
    ExpectSameRotation(w.of(toy).TouchCollider->transform().localRotation(),
                       engine::Quaternion(1.f, 0.f, 0.f, 0.f), "reset");
}

}  // namespace
