/*
 * Checks the grips on a character's body parts: dragging one takes off what is worn there, hands
 * the drag to that thing and blocks the child's own touch area for a while. One test goes through
 * simulated fingers, the other calls the grip directly.
 */
#include <gtest/gtest.h>

#include "game/interaction/ReleaseWearable.h"
#include "tests/game/interaction/WearableWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CharacterBodyPart;
using wearable_test::WearableWorld;

// The child's touch area is switched off for the lock, so neither this finger nor another can drag
// the child along with the thing.
TEST(ReleaseWearableTest, PullingAThingOutOfAHandDragsTheThingAndLocksTheChildForHalfASecond) {
    WearableWorld w;
    auto& rattle = w.Wearable("Rattle", {2.f, 0.5f, 0.f}, false, true, false);
    w.Wear(rattle, CharacterBodyPart::LEFTARM);
    ASSERT_TRUE(w.child->LeftHandTouchDetector->enabled());

    const Vector2 hand = w.ScreenOf(w.child->LeftHandTouchDetector->transform().position());
    w.DragTo(0, hand, hand + Vector2(-60.f, 40.f), 4);
    game::Interactable& thing = w.of(rattle);
    EXPECT_FALSE(rattle.IsWeared());
    EXPECT_TRUE(thing.DragAndDrop->IsDragging);
    EXPECT_FALSE(w.childInteractable->DragAndDrop->IsDragging);
    EXPECT_FALSE(w.childInteractable->TouchCollider->enabled());
    EXPECT_EQ(w.child->LeftHandInteractable.get(), nullptr);
    const Vector3 before = thing.transform().position();
    // Ten steps of 10 to the left, from -70 to -160 off the hand, with the finger still down.
    for (int i = 1; i <= 10; ++i) w.Move(0, hand + Vector2(-60.f - 10.f * static_cast<float>(i), 40.f));
    EXPECT_LT(thing.transform().position().x, before.x - 0.1f) << "the finger drags the thing";

    // A second finger cannot take the child before the half second is up.
    const Vector2 body = w.ScreenOf(*w.childInteractable) + Vector2(0.f, -40.f);
    // The first try falls inside the half second. The waits of 0.2 and 0.4 add up to 0.6, so the
    // second try falls after it.
    w.t.StepSeconds(0.2);
    w.DragTo(1, body, body + Vector2(30.f, 0.f), 3);
    EXPECT_FALSE(w.childInteractable->DragAndDrop->IsDragging);
    w.Up(1, body + Vector2(30.f, 0.f));
    w.t.StepSeconds(0.4);
    EXPECT_TRUE(w.childInteractable->TouchCollider->enabled());
    w.DragTo(1, body, body + Vector2(30.f, 0.f), 3);
    EXPECT_TRUE(w.childInteractable->DragAndDrop->IsDragging);
    w.Up(1, body + Vector2(30.f, 0.f));
    w.Up(0, hand);
}

TEST(ReleaseWearableTest, AGripOverAnEmptyPartOrNoPartDoesNothing) {
    WearableWorld w;
    auto& hat = w.Wearable("Hat", {2.f, 0.5f, 0.f}, true, false, false);
    w.Wear(hat, CharacterBodyPart::HEAD);
    engine::PointerEventData e;
    for (CharacterBodyPart part :
         {CharacterBodyPart::NONE, CharacterBodyPart::LEFTARM, CharacterBodyPart::BODY}) {
        // The head's grip is reused with another part set, so the hat stays worn while the grip
        // looks at no part, an empty arm or an empty body.
        auto& grip = *w.child->HeadTouchDetector->GetComponent<game::ReleaseWearable>();
        grip.BodyPart = part;
        grip.OnBeginDrag(e);
        EXPECT_TRUE(hat.IsWeared());
        EXPECT_TRUE(w.childInteractable->TouchCollider->enabled());
    }
}

}  // namespace
