/*
 * Checks what a child accepts on each body part and how it keeps track of worn things, touch
 * detectors, voice and room. Things are dropped by calling a body part's receiver directly, whose
 * return value says whether the child took them. Worn things are then looked up on the child,
 * while a food's own reactions are read from the world's journal. The last test moves a seated
 * child to another room, where seat, child and both room lists must agree afterwards.
 */
#include <gtest/gtest.h>

#include "tests/game/characters/CharacterWorld.h"

using namespace character_test;

namespace {

// One drop and its outcome. food and wearable choose which thing is made, a plain toy if both are
// false; flags matter for wearables only.
struct DropCase {
    const char* what;
    WearableFlags flags;
    bool food;
    bool wearable;
    CharacterBodyPart part;
    bool canCatch;
    bool busy;
    bool taken;
    bool voice;  // the child said something
};

TEST(CharacterTest, BodyPartsTakeWhatFitsThem) {
    const WearableFlags handHead{.head = true, .hand = true};
    const WearableFlags headOnly{.head = true, .hand = false};
    const WearableFlags bodyOnly{.head = false, .hand = false, .body = true};
    // The defaults describe a plain hand item, which is why the head and body sets above have to
    // switch hand off.
    const WearableFlags hand{};
    using P = CharacterBodyPart;
    // A wearable needs the flag of the part it lands on, and food is taken by the head alone.
    // Turning catching off stops hand items but neither hats nor food on the head, and a busy item
    // is refused. The voice answers a wearable taken by the head, not food.
    const DropCase cases[] = {
        {"hand and head item on the head", handHead, false, true, P::HEAD, true, false, true, true},
        {"hand and head item on an arm", handHead, false, true, P::LEFTARM, true, false, true, false},
        {"head item on the body", headOnly, false, true, P::BODY, true, false, false, false},
        {"head item on the right arm", headOnly, false, true, P::RIGHTARM, true, false, false, false},
        {"body item on the body", bodyOnly, false, true, P::BODY, true, false, true, false},
        {"hand item on the head", hand, false, true, P::HEAD, true, false, false, false},
        {"hand item while catching is off", hand, false, true, P::LEFTARM, false, false, false, false},
        {"head item while catching is off", headOnly, false, true, P::HEAD, false, false, true, true},
        {"busy hand item", hand, false, true, P::RIGHTARM, true, true, false, false},
        {"food on a hand", {}, true, false, P::LEFTARM, true, false, false, false},
        {"food on the body", {}, true, false, P::BODY, true, false, false, false},
        {"food on the head while catching is off", {}, true, false, P::HEAD, false, false, true, false},
        {"plain toy on the head", {}, false, false, P::HEAD, true, false, false, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so nothing worn, journaled or spoken earlier can affect the
        // next one.
        CharacterWorld w;
        game::Character& child = w.Child(CharacterName::NEIL);
        game::Interactable& thing = c.food       ? w.Food("Thing", {2.f, 0.25f, 0.f})
                                    : c.wearable ? w.Wearable("Thing", {2.f, 0.25f, 0.f}, c.flags)
                                                 : w.Toy("Thing", {2.f, 0.25f, 0.f});
        w.t.StepFrames(2);
        child.CanCatchInteractables = c.canCatch;
        thing.SetBusy(c.busy);
        EXPECT_EQ(CharacterWorld::ReceiverOf(child, c.part).OnDragEndedOverThis(thing), c.taken);
        // rfind with position 0 tests for a prefix: a normal sound is any clip whose name begins
        // with "Kid".
        EXPECT_EQ(w.Voice().rfind("Kid", 0) == 0, c.voice) << w.Voice();
        if (c.food) {
            EXPECT_EQ(w.Take(), c.taken ? Journal{"Released Neil"} : Journal{});
        } else if (c.wearable) {
            // Both checks work in either direction: a refused item must not be recorded as worn,
            // and the part's detector stays off because nothing is on it.
            EXPECT_EQ(child.WornOn(c.part) == thing.GetComponent<game::InteractableWearable>(), c.taken);
            EXPECT_EQ(child.TouchDetectorOf(c.part)->enabled(), c.taken);
        }
    }
}

TEST(CharacterTest, OnlyTheHeadTellsFoodItIsHeldOverTheChild) {
    CharacterWorld w;
    game::Character& child = w.Child(CharacterName::MIA);
    game::Interactable& food = w.Food("Apple", {2.f, 0.25f, 0.f});
    w.t.StepFrames(1);
    // All three parts get the same pair of calls, so a single Over and Exit in the journal means
    // that the arm and the body stayed silent.
    for (CharacterBodyPart part : {CharacterBodyPart::LEFTARM, CharacterBodyPart::BODY, CharacterBodyPart::HEAD}) {
        CharacterWorld::ReceiverOf(child, part).OnDraggingOver(food);
        CharacterWorld::ReceiverOf(child, part).OnDragExit(food);
    }
    EXPECT_EQ(w.Take(), (Journal{"Over Mia", "Exit Mia"}));
}

TEST(CharacterTest, ASecondHatPushesTheFirstOffAndTheHeadStaysTouchable) {
    CharacterWorld w;
    game::Character& child = w.Child(CharacterName::GUS);
    game::Interactable& cap = w.Wearable("Cap", {2.f, 0.25f, 0.f}, {.head = true, .hand = false});
    game::Interactable& crown = w.Wearable("Crown", {-2.f, 0.25f, 0.f}, {.head = true, .hand = false, .hideHair = true});
    w.t.StepFrames(2);
    auto& head = CharacterWorld::ReceiverOf(child, CharacterBodyPart::HEAD);
    ASSERT_TRUE(head.OnDragEndedOverThis(cap));
    EXPECT_EQ(cap.transform().parent(), &child.HeadPivot->transform());
    ASSERT_TRUE(head.OnDragEndedOverThis(crown));
    // The cap must be let go completely, neither worn nor busy, or it could not be picked up and
    // worn again.
    EXPECT_FALSE(cap.GetComponent<game::InteractableWearable>()->IsWeared());
    EXPECT_FALSE(cap.GetBusy());
    EXPECT_EQ(child.HeadInteractable.get(), crown.GetComponent<game::InteractableWearable>());
    // Taking the cap off must not leave the detector off, since the crown now needs it. Once
    // nothing is worn, ReleaseWearables turns it off and the hair returns.
    EXPECT_TRUE(child.HeadTouchDetector->enabled());
    EXPECT_FALSE(child.CharacterPose()->TopHair->activeSelf()) << "the crown hides the hair";

    child.ReleaseWearables(false);
    EXPECT_EQ(child.HeadInteractable.get(), nullptr);
    EXPECT_FALSE(child.HeadTouchDetector->enabled());
    EXPECT_TRUE(child.CharacterPose()->TopHair->activeSelf());
}

TEST(CharacterTest, HandItemsGoToTheRotatingOrTheStillPivot) {
    struct Case {
        CharacterBodyPart part;
        bool ignoreRotation;
        const char* pivot;
    };
    for (const Case c : {Case{CharacterBodyPart::RIGHTARM, false, "RightHandPivot"},
                         Case{CharacterBodyPart::RIGHTARM, true, "RightHandNoRotationPivot"},
                         Case{CharacterBodyPart::LEFTARM, false, "LeftHandPivot"},
                         Case{CharacterBodyPart::LEFTARM, true, "LeftHandNoRotationPivot"}}) {
        SCOPED_TRACE(c.pivot);
        CharacterWorld w;
        game::Character& child = w.Child(CharacterName::MATT);
        // Only ignoreHandRotation is set, so the arms accept the spoon through the default flags
        // and the flag decides nothing but the pivot.
        game::Interactable& spoon = w.Wearable("Spoon", {2.f, 0.25f, 0.f}, {.ignoreHandRotation = c.ignoreRotation});
        w.t.StepFrames(2);
        ASSERT_TRUE(CharacterWorld::ReceiverOf(child, c.part).OnDragEndedOverThis(spoon));
        ASSERT_NE(spoon.transform().parent(), nullptr);
        EXPECT_EQ(spoon.transform().parent()->gameObject().name, c.pivot);
    }
}

TEST(CharacterTest, TouchDetectorsShowOnlyOverWornThingsAndNeverWhileSeated) {
    CharacterWorld w;
    game::Character& child = w.Child(CharacterName::COCO);
    game::Interactable& drum = w.Wearable("Drum", {2.f, 0.25f, 0.f}, {.hand = true, .body = true});
    w.t.StepFrames(2);
    for (CharacterBodyPart part : {CharacterBodyPart::LEFTARM, CharacterBodyPart::RIGHTARM, CharacterBodyPart::HEAD,
                                   CharacterBodyPart::BODY})
        EXPECT_FALSE(child.TouchDetectorOf(part)->enabled()) << "off from the start";
    child.OnDragInteractable(drum, CharacterBodyPart::BODY);
    // Switching off and on again must look at what is worn: the drum also fits a hand, but it is
    // on the body, so only that detector comes back.
    child.DisableInteractablesTouchDetectors();
    child.EnableInteractablesTouchDetectors();
    EXPECT_TRUE(child.BodyTouchDetector->enabled());
    EXPECT_FALSE(child.LeftHandTouchDetector->enabled());
    EXPECT_FALSE(child.HeadTouchDetector->enabled());
    // Setting a captor, even a null one, turns the detectors off although the drum stays on, as
    // the last check confirms.
    child.SetCaptor(nullptr);
    EXPECT_FALSE(child.BodyTouchDetector->enabled());
    child.OnReleasedWearable(CharacterBodyPart::NONE);
    EXPECT_NE(child.BodyInteractable.get(), nullptr) << "NONE releases nothing";
}

TEST(CharacterTest, ANormalSoundIsOneOfTheCatalogueOnTheVoiceChannel) {
    CharacterWorld w;
    game::Character& child = w.Child(CharacterName::NEIL);
    w.t.StepFrames(1);
    std::set<std::string> heard;
    // If the three clips are equally likely, forty draws miss one of them less than once in a
    // million runs.
    for (int i = 0; i < 40; ++i) {
        child.PlayNormalSound();
        heard.insert(w.Voice());
        // Stopped after each draw, so Voice() cannot report the previous clip again and the
        // silence checked at the end is real.
        w.kit->voiceChannels[0]->Stop();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Kid0", "Kid1", "Kid2"}));
    w.sounds->KidNormalSounds.clear();
    child.PlayNormalSound();
    EXPECT_EQ(w.Voice(), "") << "an empty catalogue is silent";
}

TEST(CharacterTest, MovingToTheShownRoomLeavesTheOldRoomAndAnySeat) {
    CharacterWorld w;
    game::Character& child = w.Child(CharacterName::MIA);
    game::CaptureCharacter& seat = w.Seat({-2.f, 0.4f, 0.f});
    w.t.StepFrames(2);
    ASSERT_TRUE(seat.OnDragEndedOverThis(*child.interactable()));
    ASSERT_TRUE(child.IsCaptured);
    // The scene's shown room is set before the move, because the test covers a child brought into
    // the room on view.
    w.scene->actualRoom = 2;
    child.MoveToNewRoom(2);
    EXPECT_FALSE(child.IsCaptured);
    EXPECT_FALSE(seat.IsSomeoneCaptured());
    EXPECT_EQ(child.characterCaptor(), nullptr);
    EXPECT_EQ(child.ActualRoomNumber, 2);
    EXPECT_EQ(child.transform().parent(), &w.rooms[2]->transform());
    EXPECT_TRUE(w.rooms[0]->RoomCharacters.empty());
    // Fatal on purpose: the next line reads element 0 and needs the list to have one.
    ASSERT_EQ(w.rooms[2]->RoomCharacters.size(), 1u);
    EXPECT_EQ(w.rooms[2]->RoomCharacters[0].get(), &child);
    // Released with no finger to hand over: no gravity and no touch detectors until its next drag.
    EXPECT_FALSE(child.interactable()->Rigidbody->useGravity());
    EXPECT_FALSE(child.interactable()->Rigidbody->isKinematic());
}

}  // namespace
