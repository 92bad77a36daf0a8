// Wearing things on the real play scene: in the theatre a child pulled out of the dock gets the
// drum on her body and the drum's track joins the music; hats on the head push each other off; a
// party hat goes where it is dropped; a thing pulled out of a hand is dragged, and the child can
// be grabbed again only after half a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterReceiver.h"
#include "game/interaction/InteractableWearable.h"
#include "tests/Fingers.h"

namespace nursery_test {
namespace {

using game::CharacterBodyPart;
using game::CharacterName;

struct Theatre {
    NurseryLaunch game;
    Fingers f{game};
    game::Character* coco = nullptr;

    // Coco pulled out of the dock in the theatre and let go in the middle of the room; the drawer
    // closed again.
    void Start() {
        game.ToPlaying();
        game.WalkTo(3);
        f.TapHandle();
        coco = &f.child(CharacterName::COCO);
        f.PullUp(0, CharacterName::COCO, 160.f);
        const engine::Vector2 middle{static_cast<float>(game.engine.context().screen().width) * 0.5f,
                                     static_cast<float>(game.engine.context().screen().height) * 0.45f};
        const engine::Vector2 from = f.ScreenOf(f.held(*coco));
        for (int i = 1; i <= 10; ++i) f.Move(0, from + (middle - from) * (static_cast<float>(i) / 10.f));
        f.game.runner.Frames(20);
        f.Up(0, middle);
        f.Settle(f.held(*coco));
        f.TapHandle();  // the open drawer would cover the things at the front
        game.runner.Seconds(0.5);
    }
    game::InteractableWearable& Thing(const std::string& name) {
        return *f.Thing("Room3/RoomView/" + name).GetComponent<game::InteractableWearable>();
    }
    engine::GameObject& Receiver(const char* name) {
        return coco->gameObject().transform().Find(std::string("Receivers/") + name)->gameObject();
    }
    /// Drags the thing over the child's receiver and lets go; true when it hung over it.
    bool DropOn(game::InteractableWearable& thing, const char* receiver) {
        game::Interactable& i = *thing.GetComponent<game::Interactable>();
        const engine::Vector2 at = f.ScreenOf(i);
        f.Drag(1, at, at + engine::Vector2(0.f, 40.f), 4);
        const bool over = f.CarryOver<game::CharacterReceiver>(1, i, Receiver(receiver));
        f.Up(1);
        game.runner.Frames(2);
        return over;
    }
};

TEST(WearableTest, TheDrumOnAChildsBodyIsWornAndItsTrackJoinsTheMusic) {
    Theatre t;
    t.Start();
    game::InteractableWearable& drum = t.Thing("Drum");
    ASSERT_TRUE(t.DropOn(drum, "BodyReceiver"));
    EXPECT_TRUE(drum.IsWeared());
    EXPECT_EQ(drum.bodyPart(), CharacterBodyPart::BODY);
    EXPECT_EQ(t.coco->BodyInteractable.get(), &drum);
    EXPECT_EQ(t.game.house().actualPlayingInstruments, 1);
    t.game.runner.Seconds(0.5);
    auto* track = t.game.house().theatreInstrumentsSources[0].get();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isPlaying());
    EXPECT_FLOAT_EQ(track->volume, 1.f);
}

TEST(WearableTest, TheTrumpetInTheRightHandIsMirrored) {
    Theatre t;
    t.Start();
    game::InteractableWearable& trumpet = t.Thing("Trumpet");
    ASSERT_TRUE(t.DropOn(trumpet, "RightArmReceiver"));
    EXPECT_EQ(trumpet.bodyPart(), CharacterBodyPart::RIGHTARM);
    ASSERT_NE(trumpet.transform().parent(), nullptr);
    EXPECT_EQ(trumpet.transform().parent(), &t.coco->RightHandPivot->transform());
    const engine::Vector3 left = trumpet.PositionOnWearingHand;
    EXPECT_NEAR(trumpet.transform().localPosition().x, -left.x, 1e-4f);
    const engine::Vector3 euler = trumpet.RotationOnWearingHand;
    const engine::Quaternion mirrored = engine::math::FromEuler({-euler.x, 360.f, -euler.z});
    game::Interactable& i = *trumpet.GetComponent<game::Interactable>();
    EXPECT_NEAR(std::fabs(glm::dot(i.View->transform().localRotation(), mirrored)), 1.f, 1e-4f);
    EXPECT_EQ(t.game.house().actualPlayingInstruments, 1);
}

TEST(WearableTest, ASecondHatOnTheHeadPushesTheFirstOff) {
    Theatre t;
    t.Start();
    game::InteractableWearable& crown = t.Thing("CrownHat");
    game::InteractableWearable& topHat = t.Thing("TopHat");
    ASSERT_TRUE(t.DropOn(crown, "HeadReceiver"));
    EXPECT_TRUE(crown.IsWeared());
    ASSERT_TRUE(t.DropOn(topHat, "HeadReceiver"));
    EXPECT_TRUE(topHat.IsWeared());
    EXPECT_FALSE(crown.IsWeared());
    EXPECT_EQ(t.coco->HeadInteractable.get(), &topHat);
    EXPECT_FALSE(t.coco->CharacterPose()->TopHair->activeSelf()) << "the top hat hides the hair";
}

TEST(WearableTest, APartyHatGoesWhereItIsDroppedAndPulledOutOfTheHandIsDraggedWhileTheChildWaits) {
    Theatre t;
    t.Start();
    game::InteractableWearable& party = t.Thing("PartyHat");
    ASSERT_TRUE(t.DropOn(party, "LeftArmReceiver"));
    EXPECT_EQ(party.bodyPart(), CharacterBodyPart::LEFTARM);
    ASSERT_TRUE(t.coco->LeftHandTouchDetector->enabled());

    // Pulled out of the hand: the finger drags the hat, and the child waits half a second.
    const engine::Vector2 hand = t.f.ScreenOf(t.coco->LeftHandTouchDetector->transform().position());
    t.f.Drag(1, hand, hand + engine::Vector2(-80.f, 60.f), 5);
    game::Interactable& hat = *party.GetComponent<game::Interactable>();
    EXPECT_FALSE(party.IsWeared());
    EXPECT_TRUE(hat.DragAndDrop->IsDragging);
    EXPECT_FALSE(t.f.held(*t.coco).DragAndDrop->IsDragging);
    EXPECT_FALSE(t.f.held(*t.coco).TouchCollider->enabled());
    t.game.runner.Seconds(0.5);
    EXPECT_TRUE(t.f.held(*t.coco).TouchCollider->enabled());

    t.f.Up(1, hand + engine::Vector2(-80.f, 60.f));
    t.f.Settle(hat);

    // The same hat dropped on her head is worn there.
    ASSERT_TRUE(t.DropOn(party, "HeadReceiver"));
    EXPECT_EQ(party.bodyPart(), CharacterBodyPart::HEAD);
    EXPECT_EQ(t.coco->HeadInteractable.get(), &party);
}

TEST(WearableTest, AHatOnTheHeadIsTakenOffByPressingTheHat) {
    Theatre t;
    t.Start();
    game::InteractableWearable& topHat = t.Thing("TopHat");
    ASSERT_TRUE(t.DropOn(topHat, "HeadReceiver"));
    ASSERT_TRUE(topHat.IsWeared());
    t.game.runner.Seconds(0.6);
    game::Interactable& hat = *topHat.GetComponent<game::Interactable>();
    // Where the hat is seen: the middle of its picture.
    const engine::Vector2 at =
        t.f.ScreenOf(hat.View->transform().TransformPoint(engine::Vector3(0.f, 0.12f, 0.f)));
    t.f.Drag(1, at, at + engine::Vector2(0.f, 40.f), 4);
    EXPECT_FALSE(topHat.IsWeared());
    EXPECT_TRUE(hat.DragAndDrop->IsDragging);
    EXPECT_FALSE(t.f.held(*t.coco).DragAndDrop->IsDragging);
    t.f.Up(1);
}

}  // namespace
}  // namespace nursery_test
