// What a finger can reach in the first three rooms: every child, where the introduction left it
// and at the front, the middle and the back of the room, is fed two bites, dressed on the head,
// each hand and the body with what the room has, and put back in the dock; every finger on the
// screen, every held thing carried to where it is seen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterReceiver.h"
#include "game/characters/CharacterSelectionDetector.h"
#include "game/food/InteractableEatable.h"
#include "game/interaction/DragHoldPoint.h"
#include "game/interaction/InteractableWearable.h"
#include "tests/Fingers.h"

namespace nursery_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using game::CharacterBodyPart;

struct RoomThings {
    const char* food;  // empty: the room has none
    const char* head;
    const char* hand;
    const char* body;
};

// What each room offers to eat and to wear.
const RoomThings kThings[] = {
    {"Room0/RoomView/Food/Orange", "Room0/RoomView/SunHat", "Room0/RoomView/Flag", "Room0/RoomView/Scarf"},
    {"Room1/RoomView/Food/Apple", "", "Room1/RoomView/Lollipop", ""},
    {"", "", "Room2/RoomView/BearCub", ""},
};

struct Reach {
    NurseryLaunch game;
    Fingers f{game};
    int room = 0;

    explicit Reach(int r) : room(r) {
        game.ToPlaying();
        game.WalkTo(r);
        game.runner.Seconds(0.5);
    }
    engine::GameObject& Part(game::Character& c, const char* receiver) {
        return c.gameObject().transform().Find(std::string("Receivers/") + receiver)->gameObject();
    }
    /// The thing to wear at `path` ("RoomN/RoomView/Name"); the playroom has a plush and a teddy to
    /// hold under the same name, so it is looked for among the room's wearables.
    game::InteractableWearable* Wearable(const std::string& path) {
        const size_t cut = path.rfind('/');
        std::vector<game::InteractableWearable*> all;
        game.Find(path.substr(0, cut)).GetComponentsInChildren(all);
        for (game::InteractableWearable* w : all)
            if (w->gameObject().name == path.substr(cut + 1)) return w;
        return nullptr;
    }
    /// Each reach begins with the room's things at their places: dropped at a child's feet, they
    /// would hide behind it from the next one.
    void Reset(game::Interactable& thing) {
        f.Settle(thing);
        thing.RespawnImmediately();
        thing.Rigidbody->SetVelocity(Vector3(0.f));
        f.Settle(thing);
    }
    /// Presses the thing where it is seen and lifts it a little; where something stands in front
    /// of its middle, the finger tries around it, as a toddler's would.
    bool PickUp(game::Interactable& thing) {
        f.Settle(thing);
        for (const Vector2 d : {Vector2(0.f), Vector2(0.f, 14.f), Vector2(-14.f, 0.f), Vector2(14.f, 0.f),
                                Vector2(0.f, -12.f), Vector2(-12.f, 12.f), Vector2(12.f, 12.f)}) {
            const Vector2 at = f.ScreenOf(thing) + d;
            f.Drag(0, at, at + Vector2(0.f, 20.f), 2);
            if (thing.DragAndDrop->IsDragging) return true;
            f.Up(0);
            game.runner.Frames(30);  // let whatever else was lifted settle
        }
        return false;
    }
    /// Carried to the child's face and held there: two bites.
    testing::AssertionResult Feed(game::Character& c, const char* path) {
        game::Interactable& food = f.Thing(path);
        auto& eatable = *food.GetComponent<game::InteractableEatable>();
        f.Settle(food);
        if (!eatable.IsFull()) eatable.Refill(0);  // a whole one for every child
        if (!PickUp(food))
            return testing::AssertionFailure()
                   << "not picked up at " << food.transform().position().x << ","
                   << food.transform().position().y << "," << food.transform().position().z
                   << (food.GetBusy() ? " busy" : "") << " seen " << f.ScreenOf(food).x << ","
                   << f.ScreenOf(food).y;
        const int before = eatable.foodState;
        const bool there = f.CarryOver<game::CharacterReceiver>(0, food, Part(c, "HeadReceiver"));
        const double end = game.time() + 3.3;
        while (there && game.time() < end && eatable.foodState < before + 2) game.runner.Frames(1);
        const int bites = eatable.foodState - before;
        const auto* drag = food.DragAndDrop.get();
        const std::string firstNow =
            drag->receiverCount() > 0
                ? dynamic_cast<engine::Component*>(drag->receiver(0))->gameObject().path()
                : "none";
        const bool mine = eatable.eatingCharacter.get() == &c;
        f.Up(0);
        Reset(food);
        if (bites == 2 && mine) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << (there ? "first over the head" : "never first over the head") << ", " << bites << " bites"
               << (mine ? "" : ", eaten by another") << ", first " << firstNow;
    }
    /// Carried over the body part's zone and let go: worn there. Taken off again afterwards.
    testing::AssertionResult Dress(game::Character& c, const char* path, const char* receiver,
                                   CharacterBodyPart part) {
        game::InteractableWearable* found = Wearable(path);
        if (!found) return testing::AssertionFailure() << "no " << path << " to wear";
        game::InteractableWearable& wearable = *found;
        game::Interactable& thing = *wearable.GetComponent<game::Interactable>();
        if (!PickUp(thing)) return testing::AssertionFailure() << "not picked up";
        const bool there = f.CarryOver<game::CharacterReceiver>(0, thing, Part(c, receiver));
        f.Up(0);
        game.runner.Frames(2);
        const bool worn =
            wearable.IsWeared() && wearable.bodyPart() == part && wearable.characterWhoWearsThis() == &c;
        const int on = static_cast<int>(wearable.bodyPart());
        c.ReleaseWearables(false);
        Reset(thing);
        if (worn) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << (there ? "over the zone" : "never first over the zone") << ", worn on " << on;
    }
    /// The open drawer under the finger, the child let go there: home in the dock.
    testing::AssertionResult Dock(game::Character& c) {
        if (!f.slider().dockOpened) f.TapHandle();
        if (!PickUp(f.held(c))) return testing::AssertionFailure() << "not picked up";
        f.Move(0, f.ScreenOf(f.DockPart(kTray).transform().position()));
        f.Wiggle(0);
        // Carried from the back of the room, the child takes a moment to catch up with the finger.
        game.runner.Until([&] { return glm::length(f.ScreenOf(f.held(c)) - f.HeldAt(0)) < 30.f; }, 1.5);
        game.runner.Frames(3);
        const auto* drag = f.held(c).DragAndDrop.get();
        const bool first =
            drag->receiverCount() > 0 &&
            drag->receiver(0) == f.DockPart(kDropZone).GetComponent<game::CharacterSelectionDetector>();
        f.Up(0);
        game.runner.Frames(2);
        if (!c.gameObject().activeSelf() && game.RoomOf(c) == -1) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << (first ? "the dock was first" : "the dock was not first") << " held at "
               << c.transform().position().x << "," << c.transform().position().y << ","
               << c.transform().position().z << " seen " << f.ScreenOf(f.held(c)).y << " finger " << f.at[0].y
               << " of " << drag->receiverCount() << ": "
               << (drag->receiverCount() > 0
                       ? dynamic_cast<engine::Component*>(drag->receiver(0))->gameObject().path()
                       : std::string("none"));
    }
    /// Out of the dock by its button, let go, and set down at `spot` (a free place of the floor).
    bool PullOutTo(game::Character& c, const Vector3& spot) {
        if (!f.slider().dockOpened) f.TapHandle();
        f.PullUp(0, c.CharacterName, 140.f);
        if (!f.held(c).DragAndDrop->IsDragging) {
            ADD_FAILURE() << "not pulled out; drawer " << (f.slider().dockOpened ? "open" : "closed")
                          << ", buttons " << f.dock().activeButtons().size();
            return false;
        }
        f.Up(0);
        f.TapHandle();  // closed, so the front of the room is in sight
        c.transform().SetPosition(spot);
        c.interactable()->Rigidbody->SetVelocity(Vector3(0.f));
        f.Settle(f.held(c));
        return game.RoomOf(c) == room;
    }
    /// The first place along the row at depth `z` where a child stands clear of everything.
    Vector3 FreeSpot(float z) {
        const float middle = 9.5f * static_cast<float>(room);
        // Right of the middle first: the rooms keep their food and things to wear on the left, and a
        // child in front would hide them.
        for (const float x : {1.5f, 2.f, 1.f, 2.5f, 0.5f, 3.f, 0.f, -2.5f, -3.f}) {
            bool clear = true;
            for (const Vector2 d : {Vector2(0.f), Vector2(-0.45f, -0.35f), Vector2(0.45f, -0.35f),
                                    Vector2(-0.45f, 0.35f), Vector2(0.45f, 0.35f)})
                clear = clear && FloorIsFirst({middle + x + d.x, 3.3f, z + d.y});
            if (clear && InSight({middle + x, 0.f, z})) return {middle + x, 0.32f, z};
        }
        ADD_FAILURE() << "no free place at depth " << z << " in room " << room;
        return {middle, 0.32f, z};
    }
    /// Nothing fixed between the camera and a child standing there: its hands, body and head seen.
    bool InSight(const Vector3& feet) {
        const Vector3 eye = f.camera().transform().position();
        for (const Vector3 part : {Vector3(0.f, 0.9f, 0.f), Vector3(0.f, 0.4f, 0.f),
                                   Vector3(-0.35f, 0.3f, 0.f), Vector3(0.35f, 0.3f, 0.f)}) {
            const Vector3 to = feet + part;
            std::array<engine::RaycastHit, 8> hits{};
            const int n =
                engine::Physics::RaycastNonAlloc(game.engine.context(), eye, to - eye, glm::length(to - eye),
                                                 hits, game::DragHoldPoint::kSolidLayers);
            for (int i = 0; i < n; ++i) {
                const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
                if (hit.collider && !hit.collider->isTrigger() && !hit.rigidbody() &&
                    hit.collider->gameObject().GetComponentInChildren<engine::MeshRenderer>())
                    return false;
            }
        }
        return true;
    }
    bool FloorIsFirst(const Vector3& from) {
        std::array<engine::RaycastHit, 8> hits{};
        const int n = engine::Physics::RaycastNonAlloc(game.engine.context(), from, {0.f, -1.f, 0.f}, 4.f,
                                                       hits, game::DragHoldPoint::kSolidLayers);
        for (int i = 0; i < n; ++i)
            if (hits[static_cast<size_t>(i)].collider && !hits[static_cast<size_t>(i)].collider->isTrigger())
                return hits[static_cast<size_t>(i)].point.y < 0.05f;
        return false;
    }
    /// Every reach of the table for the child where it stands; the dock last.
    void Everything(game::Character& c) {
        const RoomThings& t = kThings[room];
        if (*t.food) {
            EXPECT_TRUE(Feed(c, t.food)) << "fed";
        }
        if (*t.head) {
            EXPECT_TRUE(Dress(c, t.head, "HeadReceiver", CharacterBodyPart::HEAD)) << "hat on";
        }
        if (*t.hand) {
            EXPECT_TRUE(Dress(c, t.hand, "LeftArmReceiver", CharacterBodyPart::LEFTARM)) << "left hand";
            EXPECT_TRUE(Dress(c, t.hand, "RightArmReceiver", CharacterBodyPart::RIGHTARM)) << "right hand";
        }
        if (*t.body) {
            EXPECT_TRUE(Dress(c, t.body, "BodyReceiver", CharacterBodyPart::BODY)) << "on the body";
        }
        EXPECT_TRUE(Dock(c)) << "back in the dock";
    }
};

void PlayTheTable(int room) {
    Reach r(room);
    // Where the introduction left them.
    for (game::Character* c : r.game.ChildrenIn(room)) {
        SCOPED_TRACE(c->gameObject().name + " where the introduction left it");
        r.Everything(*c);
    }
    // Then each child at the front, the middle and the back.
    const std::array<std::pair<const char*, float>, 3> rows{
        {{"front", -3.6f}, {"middle", -1.4f}, {"back", 0.9f}}};
    for (const auto& [name, z] : rows) {
        const Vector3 spot = r.FreeSpot(z);
        for (const char* child : {"Coco", "Neil", "Mia", "Gus", "Matt"}) {
            SCOPED_TRACE(testing::Message()
                         << child << " at the " << name << " (" << spot.x << "," << spot.z << ")");
            game::Character& c = r.game.Child(child);
            if (r.game.RoomOf(c) == room) {
                ADD_FAILURE() << "still in the room";
                continue;
            }
            ASSERT_TRUE(r.PullOutTo(c, spot));
            r.Everything(c);
        }
    }
}

TEST(ReachTest, EveryChildInTheFrontYardIsFedDressedAndSentHome) {
    PlayTheTable(0);
}
TEST(ReachTest, EveryChildInTheKitchenIsFedGivenTheLollipopAndSentHome) {
    PlayTheTable(1);
}
TEST(ReachTest, EveryChildInThePlayroomHoldsTheTeddyAndIsSentHome) {
    PlayTheTable(2);
}

}  // namespace
}  // namespace nursery_test
