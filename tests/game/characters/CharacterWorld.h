// A small house for the character tests: the interaction room with a scene controller and three
// rooms, real children from the content builder, wearable toys, food and a seat with a
// recording owner.
#pragma once

#include <string>
#include <vector>

#include "content/characters/Children.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/characters/CaptureCharacter.h"
#include "game/characters/CaptureCharacterTouch.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterReceiver.h"
#include "game/characters/ICaptureCharacterEvents.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/InteractableWithCharacter.h"
#include "tests/game/house/HouseRooms.h"
#include "tests/game/interaction/InteractionWorld.h"

namespace character_test {

using engine::Vector2;
using engine::Vector3;
using game::CharacterBodyPart;
using game::CharacterName;
using interaction_test::Journal;

/// Food-like: writes what the head tells it.
class FakeFood : public game::InteractableWithCharacter {
public:
    // The journal is shared with the test and held by reference, so it has to outlive this
    // component.
    explicit FakeFood(Journal& journal) : journal_(journal) {}
    // Each entry is a verb, a space and the character's object name, so an object named "Coco"
    // dragged over gives "Over Coco". Tests can compare whole strings and their order.
    void OnDraggingOverCharacter(game::Character& c) override {
        journal_.push_back("Over " + c.gameObject().name);
    }
    void OnDraggingExitCharacter(game::Character& c) override {
        journal_.push_back("Exit " + c.gameObject().name);
    }
    void OnReleasedOnCharacter(game::Character& c) override {
        journal_.push_back("Released " + c.gameObject().name);
    }

private:
    Journal& journal_;
};

/// A seat's owner that writes what it hears and answers drops as told.
class RecordingOwner : public engine::Component, public game::ICaptureCharacterEvents {
public:
    explicit RecordingOwner(Journal& journal) : journal_(journal) {}
    // The answer OnOtherInteractableCaptured gives; a test sets it to true to have the owner
    // accept what is dropped.
    bool takesOthers = false;
    /// Whether the seat still named its child while it told of the release.
    bool seatedDuringRelease = false;
    void OnCharacterCaptured(game::Interactable& i) override {
        journal_.push_back("Captured " + i.gameObject().name);
    }
    // The seat is read inside the callback, because only then can its order of work be seen:
    // whether it tells its owner before or after it forgets the child. The flag is overwritten on
    // each release, so it describes the last one. It is also false when no CaptureCharacter sits
    // on this object.
    void OnCharacterReleased(game::Interactable& i) override {
        journal_.push_back("Released " + i.gameObject().name);
        const auto* seat = GetComponent<game::CaptureCharacter>();
        seatedDuringRelease = seat && seat->characterCaptured() == &i;
    }
    void OnTouchDetectorTap(game::Interactable& i) override {
        journal_.push_back("Tap " + i.gameObject().name);
    }
    // The entry is written before the answer is given, so a refused drop shows in the journal too.
    bool OnOtherInteractableCaptured(game::Interactable& i) override {
        journal_.push_back("Other " + i.gameObject().name);
        return takesOthers;
    }
    // Writes no entry, so a test comparing the whole journal sees nothing from this callback.
    void OnDragWithoutCapturedCharacter(game::Interactable&) override {}

private:
    Journal& journal_;
};

// What Wearable copies onto the toy's component. The defaults describe a toy worn on the hand
// only, so a test names just the flags that differ.
struct WearableFlags {
    bool head = false, hand = true, body = false;
    bool ignoreHandRotation = false;
    bool hideHair = false;
};

// The constructor prepares sounds, scene and rooms; children, toys and seats are added by the test
// as it needs them. The pointers kept here only refer to components on the scene's objects.
struct CharacterWorld : interaction_test::InteractionWorld {
    game::SceneController* scene = nullptr;
    std::vector<game::RoomController*> rooms;

    CharacterWorld() {
        // Each clip has its own name, so the string from Voice() tells which of the three was
        // picked.
        sounds->KidNormalSounds = {interaction_test::Clip("Kid0"), interaction_test::Clip("Kid1"),
                                   interaction_test::Clip("Kid2")};
        sounds->OnCharacterCaptured = interaction_test::Clip("OnCharacterCaptured");
        scene = &house_test::AddRooms(t, 3, rooms);
        // Filled before the SetActive call below, so code that runs on activation finds the music
        // in place.
        scene->Musics = {interaction_test::Clip("Music0"), interaction_test::Clip("Music1"),
                         interaction_test::Clip("Music2")};
        scene->gameObject().SetActive(true);
    }

    // Looked up from the scene object on each call and dereferenced directly, so that object must
    // have a manager.
    engine::TweenManager& tweens() { return *engine::tween::ManagerOf(scene->gameObject()); }

    /// A real child standing in room 0 at `x`.
    game::Character& Child(CharacterName name, float x = 0.f) {
        // The enum value is the index, so the table of looks must keep the order of CharacterName.
        const auto& look = content::characters::ChildLooks()[static_cast<size_t>(name)];
        game::Character& child = content::characters::AddChild(t.scene(), nullptr, look);
        rooms[0]->OnCharacterJoined(child);
        // Set after joining: a local position is measured from whatever parent the child has by
        // then.
        child.transform().SetLocalPosition({x, content::characters::kStandingHeight, 0.f});
        return child;
    }

    game::Interactable& Wearable(const std::string& name, const Vector3& at, const WearableFlags& f = {}) {
        return Toy(name, at, {}, [&](game::Interactable& i) {
            auto& w = i.gameObject().AddComponent<game::InteractableWearable>();
            w.IsWearableOnHead = f.head;
            w.IsWearableOnHand = f.hand;
            w.IsWearableOnBody = f.body;
            w.IgnoreHandRotation = f.ignoreHandRotation;
            w.HideHair = f.hideHair;
        });
    }

    // Food made here writes to the world's own journal, so its entries fall in order among those
    // of a seat's owner.
    game::Interactable& Food(const std::string& name, const Vector3& at) {
        return Toy(name, at, {},
                   [&](game::Interactable& i) { i.gameObject().AddComponent<FakeFood>(journal); });
    }

    // Goes from the body part to its collider and from there to the receiver on the same object. A
    // part that is neither an arm nor the head gives the body's receiver. The collider must be
    // assigned and its object must carry a CharacterReceiver, as neither is checked.
    static game::CharacterReceiver& ReceiverOf(const game::Character& c, CharacterBodyPart part) {
        const engine::Collider* box = part == CharacterBodyPart::LEFTARM    ? c.LeftArmReceiver.get()
                                      : part == CharacterBodyPart::RIGHTARM ? c.RightArmReceiver.get()
                                      : part == CharacterBodyPart::HEAD     ? c.HeadReceiver.get()
                                                                            : c.BodyReceiver.get();
        return *box->gameObject().GetComponent<game::CharacterReceiver>();
    }

    /// A seat standing in room 0 at `at`: a receiver box with its owner, an anchor, and the touch
    /// area over the seat.
    game::CaptureCharacter& Seat(const Vector3& at, bool withOwner = true) {
        engine::GameObject& g = t.Create("Seat");
        // Kept inactive while components and links are added, so nothing that runs on activation
        // meets a half-wired seat. The last step switches it on.
        g.SetActive(false);
        g.SetLayer(interaction_test::kReceiverLayer);
        g.transform().SetPosition(at);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize({1.2f, 0.8f, 0.8f});
        box.SetIsTrigger(true);
        // The owner shares the seat's object, which is what lets its GetComponent call find the
        // seat. With withOwner false the owner member keeps its earlier value.
        if (withOwner) owner = &g.AddComponent<RecordingOwner>(journal);
        auto& seat = g.AddComponent<game::CaptureCharacter>();
        engine::GameObject& anchor = t.Create("Anchor", &g);
        // The anchor hangs 0.3 above the seat's origin: a seat placed at y 0.5 has its anchor at y
        // 0.8.
        anchor.transform().SetLocalPosition({0.f, 0.3f, 0.f});
        seat.ParentAnchorWhenCaptured = &anchor;
        seat.CharacterPositionWhenCaptured = {0.f, 0.06f, 0.f};
        engine::GameObject& touch = t.Create("SeatTouch", &g);
        // The receiver box is 0.8 deep and reaches 0.4 either side of the seat, so z -0.5 puts the
        // touch area 0.1 clear of it, on the camera's side.
        touch.transform().SetLocalPosition({0.f, 0.6f, -0.5f});
        auto& area = touch.AddComponent<engine::TouchCollider>();
        area.size = {0.8f, 1.1f};
        // The link goes both ways: the touch component names its seat, and the seat names the
        // touch area.
        touch.AddComponent<game::CaptureCharacterTouch>().CaptureCharacter = &seat;
        seat.TouchDetector = &area;
        g.SetActive(true);
        return seat;
    }
    // Null until Seat is called with an owner; after several such calls it is the latest one.
    RecordingOwner* owner = nullptr;

    /// Names of the clips the voice channel plays now.
    std::string Voice() const {
        const auto& channel = kit->voiceChannels[0];
        return channel && channel->isPlaying() && channel->clip() ? channel->clip()->name() : "";
    }
};

}  // namespace character_test
