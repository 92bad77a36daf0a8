/*
 * Checks a seat that takes a dropped child, holds it and gives it back. A capture hands touch over
 * from the child to the seat: the child's colliders go off, the seat's touch area goes on, and
 * pose and physics are frozen. A release undoes this, either with no finger or by passing a
 * dragging finger on to the child. The seat's owner hears of captures, releases, taps and refused
 * objects, and the journal keeps these calls in order for the tests to compare.
 */
#include <gtest/gtest.h>

#include "tests/game/characters/CharacterWorld.h"

using namespace character_test;

namespace {

// A world with one child on the right and an empty seat on the left; without an owner, the seat
// has nobody to ask about other objects.
struct SeatWorld : CharacterWorld {
    game::Character* child = nullptr;
    game::CaptureCharacter* seat = nullptr;
    explicit SeatWorld(bool withOwner = true) {
        child = &Child(CharacterName::NEIL, 1.5f);
        seat = &Seat({-1.5f, 0.4f, 0.f}, withOwner);
        t.StepFrames(2);
    }
    game::Interactable& Kid() { return *child->interactable(); }
    // Returns the clip name of the first sound channel that is playing, or an empty string when
    // none is; unset channels are skipped.
    std::string SfxPlaying() const {
        for (const auto& channel : kit->sfxChannels)
            if (channel && channel->isPlaying() && channel->clip()) return channel->clip()->name();
        return "";
    }
};

TEST(CaptureCharacterTest, ADroppedChildIsSeatedFrozenAndSmiling) {
    SeatWorld w;
    game::Interactable& hat = w.Wearable("Hat", {3.f, 0.25f, 0.f}, {.head = true, .hand = false});
    w.t.StepFrames(1);
    // Dragging a hat to the head switches the head's touch area on. This is asserted first,
    // because the later check that the capture switches it off would otherwise prove nothing.
    w.child->OnDragInteractable(hat, CharacterBodyPart::HEAD);
    ASSERT_TRUE(w.child->HeadTouchDetector->enabled());

    EXPECT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
    EXPECT_EQ(w.SfxPlaying(), "OnCharacterCaptured");
    EXPECT_TRUE(w.seat->IsSomeoneCaptured());
    EXPECT_EQ(w.seat->characterCaptured(), &w.Kid());
    // Touch areas change places: the seat answers for the child from now on, so the child's own
    // two colliders must be off.
    EXPECT_TRUE(w.seat->TouchDetector->enabled());
    EXPECT_FALSE(w.Kid().TouchCollider->enabled());
    EXPECT_FALSE(w.Kid().BetweenInteractablesCollider->enabled());
    EXPECT_TRUE(w.child->IsCaptured);
    EXPECT_FALSE(w.child->CanCatchInteractables);
    EXPECT_EQ(w.child->characterCaptor(), w.seat);
    game::CharacterPose& pose = *w.child->CharacterPose();
    // The pose is locked after sitting down, so that other events cannot make the child stand up
    // or change its face in the seat.
    EXPECT_FALSE(pose.AllowPoseChange);
    EXPECT_EQ(pose.actualAnimation(), "SitDown");
    EXPECT_STREQ(pose.EyesShown(), "SMILE");
    EXPECT_TRUE(pose.IsMouthShown());
    // Kinematic and without gravity, the body follows the seat it is attached to and cannot be
    // pulled off by physics.
    EXPECT_TRUE(w.Kid().Rigidbody->isKinematic());
    EXPECT_FALSE(w.Kid().Rigidbody->useGravity());
    EXPECT_FALSE(w.child->HeadTouchDetector->enabled());
    EXPECT_EQ(w.Kid().transform().parent(), &w.seat->ParentAnchorWhenCaptured->transform());
    EXPECT_EQ(w.Kid().transform().localPosition(), w.seat->CharacterPositionWhenCaptured);
    EXPECT_EQ(w.Take(), Journal{"Captured Neil"});

    w.t.StepSeconds(1.0);
    EXPECT_EQ(w.Kid().transform().parent(), &w.seat->ParentAnchorWhenCaptured->transform()) << "it stays put";
}

TEST(CaptureCharacterTest, ToysAndASecondChildGoToTheOwnerWhoseAnswerIsTheSeats) {
    for (const bool takes : {false, true}) {
        SCOPED_TRACE(takes);
        SeatWorld w;
        game::Character& other = w.Child(CharacterName::MATT, 3.f);
        game::Interactable& toy = w.Toy("Toy", {-3.f, 0.25f, 0.f});
        w.t.StepFrames(1);
        w.owner->takesOthers = takes;
        // The seat is still empty here, yet a toy goes to the owner, whose answer is passed back
        // unchanged. The second child gets the same treatment once the seat is taken.
        EXPECT_EQ(w.seat->OnDragEndedOverThis(toy), takes);
        ASSERT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
        EXPECT_EQ(w.seat->OnDragEndedOverThis(*other.interactable()), takes);
        EXPECT_FALSE(other.IsCaptured);
        EXPECT_EQ(w.seat->characterCaptured(), &w.Kid());
        EXPECT_EQ(w.Take(), (Journal{"Other Toy", "Captured Neil", "Other Matt"}));
    }
    SeatWorld alone(false);
    game::Interactable& toy = alone.Toy("Toy", {-3.f, 0.25f, 0.f});
    alone.t.StepFrames(1);
    EXPECT_FALSE(alone.seat->OnDragEndedOverThis(toy)) << "no owner refuses everything else";
}

TEST(CaptureCharacterTest, ReleaseWithoutAFingerLeavesTheChildIdleInTheShownRoom) {
    SeatWorld w;
    ASSERT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
    w.Take();
    // Null stands for no finger: the child is let go without any drag taking over.
    w.seat->ReleaseCapturedCharacter(nullptr);
    EXPECT_EQ(w.Take(), Journal{"Released Neil"});
    EXPECT_TRUE(w.owner->seatedDuringRelease) << "the owner still sees who sat there";
    EXPECT_FALSE(w.seat->IsSomeoneCaptured());
    EXPECT_EQ(w.seat->characterCaptured(), nullptr);
    EXPECT_FALSE(w.seat->TouchDetector->enabled());
    EXPECT_TRUE(w.Kid().TouchCollider->enabled());
    EXPECT_TRUE(w.Kid().BetweenInteractablesCollider->enabled());
    EXPECT_FALSE(w.child->IsCaptured);
    EXPECT_TRUE(w.child->CanCatchInteractables);
    EXPECT_EQ(w.child->characterCaptor(), nullptr);
    game::CharacterPose& pose = *w.child->CharacterPose();
    EXPECT_TRUE(pose.AllowPoseChange);
    EXPECT_EQ(pose.actualAnimation(), "Idle");
    EXPECT_STREQ(pose.EyesShown(), "NORMAL");
    EXPECT_FALSE(pose.IsMouthShown());
    EXPECT_FALSE(w.Kid().Rigidbody->isKinematic());
    // Gravity stays off, so the child rests where it was released; it comes on when a finger lets
    // the child drop.
    EXPECT_FALSE(w.Kid().Rigidbody->useGravity());
    EXPECT_EQ(w.Kid().transform().parent(), &w.rooms[0]->transform());
    EXPECT_EQ(w.Kid().View->transform().localPosition(), Vector3(0.f));
    // Letting go again does nothing.
    w.seat->ReleaseCapturedCharacter(nullptr);
    // Nobody is seated any more, so the owner must not hear of a second release.
    EXPECT_EQ(w.Take(), Journal{});
}

TEST(CaptureCharacterTest, ARotationAnchorCountsAtTheMomentOfCaptureOnly) {
    SeatWorld w;
    engine::GameObject& anchor = w.t.Create("Turntable");
    anchor.transform().SetRotation(engine::math::FromEuler({0.f, 30.f, 0.f}));
    w.seat->RotationAnchor = &anchor;
    w.seat->CharacterLocalRotationWhenCaptured = {0.f, 15.f, 0.f};
    ASSERT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
    // The anchor's 30 degrees and the seat's own 15 add up to 45. Turning the anchor to 90
    // afterwards leaves the 45 as it is, because the sum is taken once at capture.
    EXPECT_NEAR(w.Kid().View->transform().localEulerAngles().y, 45.f, 1e-3f);
    anchor.transform().SetRotation(engine::math::FromEuler({0.f, 90.f, 0.f}));
    w.t.StepFrames(2);
    EXPECT_NEAR(w.Kid().View->transform().localEulerAngles().y, 45.f, 1e-3f);
}

TEST(CaptureCharacterTest, TheSeatsTouchAreaTapsOnlyWhenSomeoneSitsAndStaysUpright) {
    SeatWorld w;
    const Vector2 at = w.ScreenOf(w.seat->TouchDetector->transform().position());
    w.Down(0, at);
    w.Up(0, at);
    EXPECT_EQ(w.Take(), Journal{}) << "an empty seat's area is off";

    ASSERT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
    w.Take();
    w.seat->transform().SetRotation(engine::math::FromEuler({0.f, 0.f, 20.f}));
    w.t.StepFrames(1);
    const engine::Quaternion upright = w.seat->TouchDetector->transform().rotation();
    // A quaternion with w near 1 means no rotation, so the touch area stays level although the
    // seat is tilted by 20 degrees.
    EXPECT_NEAR(upright.w, 1.f, 1e-4f);
    w.Down(0, at);
    w.Up(0, at);
    EXPECT_EQ(w.Take(), Journal{"Tap Neil"});
}

TEST(CaptureCharacterTest, DraggingFromTheSeatHandsTheSameFingerToTheChild) {
    SeatWorld w;
    ASSERT_TRUE(w.seat->OnDragEndedOverThis(w.Kid()));
    w.Take();
    w.t.StepFrames(2);
    const Vector2 from = w.ScreenOf(w.seat->TouchDetector->transform().position());
    // The finger moves in six steps and stays down, so the seat releases the child in the middle
    // of the drag. The journal then shows the release and no tap.
    w.DragTo(0, from, from + Vector2(120.f, 80.f), 6);
    EXPECT_FALSE(w.seat->IsSomeoneCaptured());
    EXPECT_FALSE(w.child->IsCaptured);
    EXPECT_EQ(w.Take(), Journal{"Released Neil"});
    game::InteractableDragAndDrop& drag = *w.Kid().DragAndDrop;
    EXPECT_TRUE(drag.IsDragging) << "the finger goes on dragging the child";
    EXPECT_FALSE(w.child->HeadReceiver->gameObject().activeSelf()) << "its own drop zones are off while held";
    EXPECT_EQ(w.child->CharacterPose()->actualAnimation(), "Idle");
    w.Up(0, from + Vector2(120.f, 80.f));
    EXPECT_FALSE(drag.IsDragging);
    EXPECT_TRUE(w.Kid().Rigidbody->useGravity()) << "let go, it falls";
    EXPECT_TRUE(w.child->HeadReceiver->gameObject().activeSelf());
}

}  // namespace
