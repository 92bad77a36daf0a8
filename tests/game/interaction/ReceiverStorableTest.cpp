/*
 * Drives a storage receiver through an engine world: things are offered with OnDragEndedOverThis,
 * listed to be stored at start, or pulled out by a drag. Cupboard builds the receiver while
 * inactive and activates it in Start(), so a test that fills start-time fields has to hold that
 * call back. Thing makes the objects to store, S reaches their storable component, and Listener
 * writes store and release events into a journal whose exact order one test compares. The checks
 * look at both sides of a store, the thing's own state and the receiver's counts and free places.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/interaction/Door.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/ReceiverStorable.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;
using game::StorableSize;

namespace {

// Appends to a journal borrowed from the test, so the test reads the same list without asking the
// listener for it.
class Listener : public engine::Component, public game::IReceiverStorableEvents {
public:
    explicit Listener(Journal& journal) : journal_(journal) {}
    void OnStoredInteractable(game::Interactable& i) override {
        journal_.push_back("Stored " + i.gameObject().name);
    }
    void OnReleasedInteractable(game::Interactable& i) override {
        journal_.push_back("Released " + i.gameObject().name);
    }

private:
    Journal& journal_;
};

// A cupboard in front of the camera with two places of each size.
struct Cupboard {
    InteractionWorld& w;
    game::ReceiverStorable* storage = nullptr;
    engine::GameObject* root = nullptr;

    // With start false the cupboard stays inactive, which leaves the test time to set the door or
    // InteractablesStoredOnStart before it calls Start() itself.
    explicit Cupboard(InteractionWorld& world, bool allowExtraLarge = false, bool start = true) : w(world) {
        root = &w.t.Create("Cupboard");
        // Inactive while it is put together, so the receiver has all its places before it is first
        // activated.
        root->SetActive(false);
        root->SetLayer(kReceiverLayer);
        root->transform().SetPosition({0.f, 1.f, 1.f});
        auto& box = root->AddComponent<engine::BoxCollider>();
        // Around the root at (0, 1, 1) this covers x -1.5 to 1.5, y 0 to 2 and z 0.5 to 1.5. Being
        // a trigger, it does not push things out.
        box.SetSize({3.f, 2.f, 1.f});
        box.SetIsTrigger(true);
        storage = &root->AddComponent<game::ReceiverStorable>();
        storage->AllowExtraLarge = allowExtraLarge;
        const char* names[] = {"Small", "Medium", "Big"};
        // Runs parallel to names: index 0, 1 and 2 must mean the same size class in both arrays.
        game::ReceiverStorable::Places* places[] = {&storage->DestinationsSmall, &storage->DestinationsMedium,
                                                    &storage->DestinationsBig};
        for (int size = 0; size < 3; ++size)
            for (int k = 0; k < 2; ++k) {
                engine::GameObject& p = w.t.Create(std::string(names[size]) + std::to_string(k), root);
                // k gives x -1 or 1 and the size class gives the shelf height. Big0, for example,
                // is local (-1, 1, 0), which is (-1, 2, 1) in the world.
                p.transform().SetLocalPosition({-1.f + 2.f * k, 0.5f * size, 0.f});
                places[size]->emplace_back(&p);
            }
        if (start) Start();
    }
    void Start() {
        root->SetActive(true);
        // The frame after activation lets start-time storing happen before the test looks at the
        // result.
        w.t.StepFrames(1);
    }
    Vector3 Place(const game::ReceiverStorable::Places& places, int k) const {
        return places[static_cast<size_t>(k)]->transform().position();
    }
};

// The default spot, z -1, lies outside the cupboard's box, which begins at z 0.5.
game::Interactable& Thing(InteractionWorld& w, const std::string& name, StorableSize size,
                          const Vector3& at = {0.f, 0.25f, -1.f}) {
    return w.Toy(name, at, {}, [&](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableStorable>().Size = size;
    });
}

// Needs an interactable that carries a storable, as those from Thing do; the link is dereferenced
// without a check.
game::InteractableStorable& S(game::Interactable& i) {
    return *i.InteractableStorable;
}

TEST(ReceiverStorableTest, OneSizeClassAtATime) {
    struct Case {
        StorableSize held;
        StorableSize offered;
        bool allowExtraLarge;
        bool taken;
    };
    // Holding one class shuts out the others even while their own places are free: a held MEDIUM
    // refuses a SMALL. EXTRA_LARGE needs both the flag and an empty cupboard, and a thing of
    // NULL_SIZE is refused even by an empty one.
    const Case cases[] = {
        {StorableSize::MEDIUM, StorableSize::SMALL, false, false},
        {StorableSize::MEDIUM, StorableSize::MEDIUM, false, true},
        {StorableSize::SMALL, StorableSize::BIG, false, false},
        {StorableSize::BIG, StorableSize::BIG, false, true},
        {StorableSize::NULL_SIZE, StorableSize::EXTRA_LARGE, false, false},
        {StorableSize::NULL_SIZE, StorableSize::EXTRA_LARGE, true, true},
        {StorableSize::BIG, StorableSize::EXTRA_LARGE, true, false},
        {StorableSize::EXTRA_LARGE, StorableSize::BIG, true, false},
        {StorableSize::NULL_SIZE, StorableSize::NULL_SIZE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::StorableSizeName(c.held)) + " + " + game::StorableSizeName(c.offered));
        // A new world for each row, so nothing stored by one row can decide the next.
        InteractionWorld w;
        Cupboard cupboard(w, c.allowExtraLarge);
        // NULL_SIZE in the held column means the cupboard starts the row empty.
        if (c.held != StorableSize::NULL_SIZE) {
            game::Interactable& first = Thing(w, "First", c.held);
            // Asserted, because the answer for the second thing says nothing if the first was not
            // stored.
            ASSERT_TRUE(cupboard.storage->OnDragEndedOverThis(first));
        }
        game::Interactable& second = Thing(w, "Second", c.offered, {1.f, 0.25f, -1.f});
        EXPECT_EQ(cupboard.storage->OnDragEndedOverThis(second), c.taken);
        EXPECT_EQ(S(second).IsStored(), c.taken);
        if (!c.taken) {
            // -1 is the order of a thing that is in no receiver; a refusal must leave it so.
            EXPECT_EQ(S(second).OrderInReceiver, -1);
        }
    }
}

// Follows two places through filling, refusal, release and reuse, then empties the cupboard to
// show that its size class is forgotten.
TEST(ReceiverStorableTest, StoredThingMovesIntoItsPlaceParkedAndTheFirstFreePlaceIsReused) {
    InteractionWorld w;
    Journal heard;
    Cupboard cupboard(w);
    cupboard.storage->SetEventsReceiver(&cupboard.root->AddComponent<Listener>(heard));
    game::Interactable& a = Thing(w, "A", StorableSize::BIG);
    game::Interactable& b = Thing(w, "B", StorableSize::BIG);
    game::Interactable& c = Thing(w, "C", StorableSize::BIG);
    // The offset is added to the place's position and the scale goes to the thing's View, as the
    // checks after the move show.
    S(a).PositionOnStored = {0.f, 0.1f, 0.f};
    S(a).ScaleOnStored = Vector3(0.5f);
    w.t.StepFrames(2);

    ASSERT_TRUE(cupboard.storage->OnDragEndedOverThis(a));
    // Parking comes at once, while the thing is still on its way: busy, kinematic and a trigger,
    // so physics does not disturb the move.
    EXPECT_TRUE(a.GetBusy());
    EXPECT_TRUE(a.Rigidbody->isKinematic());
    EXPECT_TRUE(a.SurfaceCollider->isTrigger());
    // The position is final only when busy clears, so the checks below depend on this wait
    // succeeding.
    ASSERT_TRUE(w.t.StepUntil([&] { return !a.GetBusy(); }, 0.1 + 0.05));
    // Place Big0 is at (-1, 2, 1), so with the offset A comes to rest at (-1, 2.1, 1).
    EXPECT_NEAR(glm::distance(a.transform().position(),
                              cupboard.Place(cupboard.storage->DestinationsBig, 0) + Vector3(0.f, 0.1f, 0.f)),
                0.f, 1e-3f);
    EXPECT_NEAR(a.View->transform().localScale().x, 0.5f, 1e-4f);

    ASSERT_TRUE(cupboard.storage->OnDragEndedOverThis(b));
    EXPECT_EQ(S(a).OrderInReceiver, 0);
    EXPECT_EQ(S(b).OrderInReceiver, 1);
    EXPECT_FALSE(cupboard.storage->OnDragEndedOverThis(c)) << "both big places taken";
    EXPECT_EQ(cupboard.storage->numInteractablesStored(), 2);

    // Longer than the 0.15 allowed for A's move, so B has arrived before anything is released.
    w.t.StepSeconds(0.2);
    // Release has to undo the whole parking, or the thing would stay frozen and pass through
    // others.
    S(a).ReleaseFromStoring();
    EXPECT_FALSE(S(a).IsStored());
    EXPECT_FALSE(a.Rigidbody->isKinematic());
    EXPECT_FALSE(a.SurfaceCollider->isTrigger());
    EXPECT_EQ(S(a).OrderInReceiver, -1);
    EXPECT_TRUE(cupboard.storage->AvailableSpacesBig[0]);
    // B still holds place 1, so C can only get in through the place A left.
    ASSERT_TRUE(cupboard.storage->OnDragEndedOverThis(c));
    EXPECT_EQ(S(c).OrderInReceiver, 0) << "the freed place first";

    S(b).ReleaseFromStoring();
    S(c).ReleaseFromStoring();
    // The class is dropped with the last thing out; if it stayed BIG, the small thing below would
    // be refused.
    EXPECT_EQ(cupboard.storage->storedInteractableSize(), StorableSize::NULL_SIZE);
    game::Interactable& small = Thing(w, "Small", StorableSize::SMALL);
    EXPECT_TRUE(cupboard.storage->OnDragEndedOverThis(small)) << "empty again: any class";
    // C's first, refused offer leaves no entry; "Stored C" appears only after "Released A".
    EXPECT_EQ(heard, (Journal{"Stored A", "Stored B", "Released A", "Stored C", "Released B", "Released C",
                              "Stored Small"}));
}

TEST(ReceiverStorableTest, ThingsStoredOnStartTakeTheirPlacesWithoutMoving) {
    InteractionWorld w;
    Cupboard cupboard(w, false, false);
    // Half a unit from its place at x -1, so a move into the place would show in the checks below.
    game::Interactable& cup = Thing(w, "Cup", StorableSize::SMALL, {-0.5f, 1.f, 1.f});
    game::Interactable& mug = Thing(w, "Mug", StorableSize::SMALL, {0.5f, 1.f, 1.f});
    // Filled before Start(), and the order of the list decides the places: cup gets 0 and mug gets
    // 1.
    cupboard.storage->InteractablesStoredOnStart = {&S(cup), &S(mug)};
    cupboard.Start();
    EXPECT_TRUE(S(cup).IsStored());
    // Not busy, because storing at start skips the move that a drop sets off.
    EXPECT_FALSE(cup.GetBusy());
    EXPECT_EQ(S(mug).OrderInReceiver, 1);
    EXPECT_EQ(cupboard.storage->numInteractablesStored(), 2);
    EXPECT_EQ(cupboard.storage->storedInteractableSize(), StorableSize::SMALL);
    // -1 here means that no place of this size is free.
    EXPECT_EQ(cupboard.storage->GetFreePosition(StorableSize::SMALL), -1);
    w.t.StepSeconds(0.5);
    EXPECT_NEAR(cup.transform().position().x, -0.5f, 1e-4f) << "stays where the scene put it";
    EXPECT_NEAR(cup.transform().position().y, 1.f, 1e-4f) << "parked: no gravity";

    // More objects than places of their class: the extra one is left out with a warning.
    InteractionWorld w2;
    Cupboard crowded(w2, false, false);
    std::vector<game::Interactable*> plates;
    for (int i = 0; i < 3; ++i)
        plates.push_back(&Thing(w2, "Plate" + std::to_string(i), StorableSize::SMALL));
    for (auto* p : plates) crowded.storage->InteractablesStoredOnStart.emplace_back(&S(*p));
    engine::ScopedLogCapture log;
    crowded.Start();
    // Places are given out in list order, so with two small places Plate0 and Plate1 are stored
    // and Plate2 stays out.
    EXPECT_FALSE(S(*plates[2]).IsStored());
    EXPECT_EQ(crowded.storage->numInteractablesStored(), 2);
}

// The door decides whether a stored thing can be dragged; once it is open, beginning a drag takes
// the thing out and shifts it toward the camera.
TEST(ReceiverStorableTest, AClosedDoorLocksWhatIsInsideAndTakingOutBringsItTowardTheCamera) {
    InteractionWorld w;
    Cupboard cupboard(w, false, false);
    engine::GameObject& doorObject = w.t.Create("Door", cupboard.root);
    auto& door = doorObject.AddComponent<game::Door>();
    door.DoorTransform = &w.t.Create("Leaf", &doorObject);
    cupboard.storage->OwnerDoor = &door;
    cupboard.storage->ReleasePositionInZ = -0.5f;
    game::Interactable& teddy = Thing(w, "Teddy", StorableSize::MEDIUM, {0.f, 1.f, 1.f});
    // Without gravity, only the release itself can shift the teddy once it is no longer parked.
    teddy.Rigidbody->SetUseGravity(false);
    cupboard.storage->InteractablesStoredOnStart = {&S(teddy)};
    cupboard.Start();
    ASSERT_TRUE(S(teddy).IsStored());
    EXPECT_FALSE(S(teddy).CanBeDragged());

    const Vector2 at = w.ScreenOf(teddy);
    w.DragTo(0, at, at + Vector2(0.f, 40.f), 6);
    EXPECT_FALSE(teddy.DragAndDrop->IsDragging) << "behind the closed door";
    EXPECT_TRUE(S(teddy).IsStored());
    w.Up(0, at);

    // The flag alone unlocks the contents, so no click or door movement is needed here.
    door.IsDoorOpen = true;
    EXPECT_TRUE(S(teddy).CanBeDragged());
    const Vector3 before = teddy.transform().position();
    const Vector3 cameraAt = w.camera->transform().position();
    // Two units along the line to the camera, then ReleasePositionInZ added to z. With a camera
    // straight along -z, a teddy at z 1 would end at 1 - 2 - 0.5 = -1.5.
    Vector3 expected = before + glm::normalize(cameraAt - before) * 2.f;
    expected.z += -0.5f;
    // Watched right at the begin-drag, before the pull moves it.
    game::InteractableDragAndDrop& dnd = *teddy.DragAndDrop;
    engine::PointerEventData finger;
    dnd.OnBeginDrag(finger);
    EXPECT_TRUE(dnd.IsDragging);
    EXPECT_NEAR(glm::distance(teddy.transform().position(), expected), 0.f, 1e-3f);
    EXPECT_FALSE(S(teddy).IsStored());
    // The link is cut on both sides: the thing forgets its receiver and the receiver's count drops
    // to 0.
    EXPECT_FALSE(S(teddy).receiverOwner);
    EXPECT_EQ(cupboard.storage->numInteractablesStored(), 0);
    // The drag was begun by a direct call with no finger behind it, so no finger lifting would end
    // it.
    dnd.CancelDrag();
}

}  // namespace
