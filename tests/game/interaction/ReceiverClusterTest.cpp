/*
 * Tests piles that line up their members, give one out when a finger drags on the grab area, and
 * take them back on a drop. The Pile helper builds everything under an inactive root; Start
 * switches it on, and the cluster then collects the members. They slide into place over a short
 * time, so tests step 0.25 seconds before checking positions. Grabs go through real finger events,
 * while drops are handed straight to OnDragEndedOverThis.
 */
#include <gtest/gtest.h>

#include "game/interaction/Door.h"
#include "game/interaction/DragAndDropFromCluster.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/ReceiverCluster.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;

namespace {

// A row of blocks on the floor with its grab area in front of them.
struct Pile {
    InteractionWorld& w;
    engine::GameObject* root = nullptr;
    engine::GameObject* group = nullptr;
    engine::GameObject* grab = nullptr;
    game::ReceiverCluster* cluster = nullptr;
    std::vector<game::Interactable*> members;

    Pile(InteractionWorld& world, int count, int capacity, bool hide = false,
         const std::string& name = "Blocks")
        : w(world) {
        root = &w.t.Create(name);
        // Kept inactive while the parts are added, so the cluster does not start before its group,
        // grab area and members exist.
        root->SetActive(false);
        root->SetLayer(kReceiverLayer);
        root->transform().SetPosition({-1.f, 0.f, 0.f});
        auto& box = root->AddComponent<engine::BoxCollider>();
        box.SetSize({3.f, 1.f, 1.f});
        box.SetIsTrigger(true);
        cluster = &root->AddComponent<game::ReceiverCluster>();
        cluster->MaxClusterMembers = capacity;
        // With a separation of 0.6, slot i lies at x 0.6 * i: 0, 0.6, 1.2 and so on, all at this
        // height.
        cluster->FirstMemberLocalPosition = {0.f, 0.25f, 0.f};
        cluster->SeparationBetweenMembersInX = 0.6f;
        cluster->MembersLocalRotation = {0.f, 0.f, 10.f};
        cluster->HideMembers = hide;
        group = &w.t.Create("Group", root);
        cluster->ClusterGroup = group;
        grab = &w.t.Create("Grab", root);
        // Moved towards the camera, which looks from negative z, so that a finger meets the grab
        // area before the blocks.
        grab->transform().SetLocalPosition({1.f, 0.5f, -0.6f});
        grab->AddComponent<engine::TouchCollider>().size = {3.f, 1.f};
        grab->AddComponent<game::DragAndDropFromCluster>().Cluster = cluster;
        for (int i = 0; i < count; ++i) members.push_back(&Member(name + "Block" + std::to_string(i), group));
    }
    game::Interactable& Member(const std::string& name, engine::GameObject* parent) {
        // Members are made at a height of 2, away from the row, so a correct place in the row can
        // only come from the cluster.
        return w.Toy(
            name, {0.f, 2.f, 0.f}, {},
            [&](game::Interactable& i) {
                // Gives the toy its home pile before it wakes. That link later decides which pile
                // accepts it.
                i.gameObject().AddComponent<game::InteractableCluster>().ParentCluster = cluster;
            },
            parent);
    }
    void Start() {
        root->SetActive(true);
        w.t.StepFrames(1);
    }
    Vector2 GrabPoint() const { return w.ScreenOf(grab->transform().position()); }
};

game::InteractableCluster& C(game::Interactable& i) {
    // Follows the reference without a check, so use it only on toys made by Pile::Member; a plain
    // toy has no cluster part.
    return *i.InteractableCluster;
}

TEST(ReceiverClusterTest, OnStartTheMembersLineUpParkedAndUntouchable) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        InteractionWorld w;
        Pile pile(w, 3, 5, hide);
        pile.Start();
        EXPECT_EQ(pile.cluster->actualClusterMembers, 3);
        for (game::Interactable* m : pile.members) {
            EXPECT_TRUE(C(*m).IsInCluster());
            EXPECT_TRUE(m->Rigidbody->isKinematic());
            // A member in the pile cannot be touched itself; a finger reaches it only through the
            // grab area.
            EXPECT_FALSE(m->TouchCollider->enabled());
            EXPECT_FALSE(m->SurfaceCollider->enabled());
            // Hidden piles switch their members off altogether, yet the members must still reach
            // the same positions below.
            EXPECT_EQ(m->gameObject().activeSelf(), !hide);
            EXPECT_NEAR(m->View->transform().localEulerAngles().z, 10.f, 1e-3f);
        }
        // Busy lasts as long as the slide into the slot, which is over by the next check.
        EXPECT_TRUE(pile.members[0]->GetBusy());
        w.t.StepSeconds(0.25);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(pile.members[i]->GetBusy());
            EXPECT_NEAR(pile.members[i]->transform().localPosition().x, 0.6f * i, 1e-4f) << i;
            EXPECT_NEAR(pile.members[i]->transform().localPosition().y, 0.25f, 1e-4f);
        }
        // Each one collected went first among the pile's children.
        EXPECT_EQ(&pile.group->transform().GetChild(0)->gameObject(), &pile.members[2]->gameObject());
    }
}

TEST(ReceiverClusterTest, AFingerOnThePilePullsTheLastChildOutAndTheGrabAreaRestsForAMoment) {
    InteractionWorld w;
    Pile pile(w, 3, 5);
    pile.Start();
    w.t.StepSeconds(0.25);
    // Member 0 was collected first and pushed back by each later one, so the children stand in the
    // order 2, 1, 0.
    game::Interactable& pulled = *pile.members[0];  // the last child
    const Vector2 at = pile.GrabPoint();
    w.DragTo(0, at, at + Vector2(40.f, 80.f), 6);
    EXPECT_FALSE(C(pulled).IsInCluster());
    EXPECT_TRUE(pulled.DragAndDrop->IsDragging) << "the gesture went to the member";
    // The pulled block has to be a normal toy again at once, moved by physics and open to touch,
    // because the same finger is already dragging it.
    EXPECT_FALSE(pulled.Rigidbody->isKinematic());
    EXPECT_TRUE(pulled.TouchCollider->enabled());
    EXPECT_EQ(pulled.transform().parent(), nullptr) << "out of the pile";
    EXPECT_EQ(pile.cluster->actualClusterMembers, 2);
    EXPECT_EQ(w.kit->sfxChannels[0]->clip()->name(), "OnDrag");
    EXPECT_FALSE(pile.grab->activeSelf());

    // A second finger within the lock finds nothing to grab.
    w.DragTo(1, at, at + Vector2(-40.f, 80.f), 6);
    // Without the rest after a grab, this second drag would have brought the count down to 1.
    EXPECT_EQ(pile.cluster->actualClusterMembers, 2);
    w.Up(1, at);
    // The grab area returns by itself, while the first finger is still holding its block.
    ASSERT_TRUE(w.t.StepUntil([&] { return pile.grab->activeSelf(); }, 0.35));

    w.Hold(20);
    w.Up(0, at);
    EXPECT_FALSE(pulled.DragAndDrop->IsDragging);
    ASSERT_TRUE(pile.cluster->OnDragEndedOverThis(pulled)) << "its own pile takes it back";
    EXPECT_TRUE(C(pulled).IsInCluster());
    EXPECT_EQ(pile.cluster->actualClusterMembers, 3);
    w.t.StepSeconds(0.25);
    // A returning member does not get its old slot back. Member 0 started at x 0, but two blocks
    // were left in the pile, so it takes slot 2 at x 1.2.
    EXPECT_NEAR(pulled.transform().localPosition().x, 0.6f * 2, 1e-4f) << "at the end of the row";
}

TEST(ReceiverClusterTest, DropsOnAPileAreTakenOnlyFromItsOwnMembersEvenWhenItIsFull) {
    InteractionWorld w;
    Pile full(w, 2, 2);
    Pile other(w, 1, 3, false, "Cups");
    Pile none(w, 1, 0, false, "Shelf");
    full.Start();
    other.Start();
    none.Start();
    w.t.StepSeconds(0.25);
    // Its one member was never collected, which gives the test a loose toy that still belongs to a
    // pile.
    EXPECT_EQ(none.cluster->actualClusterMembers, 0) << "a pile of capacity 0 collects nothing";
    EXPECT_FALSE(C(*none.members[0]).IsInCluster());

    game::Interactable& stranger = *other.members[0];
    EXPECT_FALSE(full.cluster->OnDragEndedOverThis(stranger)) << "another pile's member";
    game::Interactable& loose = *none.members[0];
    const Vector3 where = loose.transform().position();
    // The pile answers true for its own member even with no room, so a true result does not mean
    // the toy was collected.
    EXPECT_TRUE(none.cluster->OnDragEndedOverThis(loose)) << "reported as taken";
    EXPECT_FALSE(C(loose).IsInCluster()) << "and stays where it was let go";
    EXPECT_NEAR(glm::distance(loose.transform().position(), where), 0.f, 1e-4f);
    game::Interactable& plain = w.Toy("Plain", {3.f, 0.25f, 0.f});
    // This toy has no cluster part at all, which must count as a refusal just like belonging to
    // another pile.
    EXPECT_FALSE(full.cluster->OnDragEndedOverThis(plain));
}

TEST(ReceiverClusterTest, AnEmptyOrClosedPileStartsNothing) {
    InteractionWorld w;
    Pile empty(w, 0, 3);
    empty.Start();
    const Vector2 at = empty.GrabPoint();
    w.DragTo(0, at, at + Vector2(0.f, 60.f), 4);
    EXPECT_EQ(w.kit->sfxChannels[0]->clip(), nullptr) << "no sound";
    // The rest begins with the gesture, even when there was nothing to give out.
    EXPECT_FALSE(empty.grab->activeSelf()) << "still resting for the moment";
    w.Up(0, at);
    w.t.StepSeconds(0.35);
    EXPECT_TRUE(empty.grab->activeSelf());

    InteractionWorld w2;
    // A second world keeps this half apart from the fingers, sounds and timers of the first.
    Pile closed(w2, 2, 3);
    engine::GameObject& doorObject = w2.t.Create("Door", closed.root);
    auto& door = doorObject.AddComponent<game::Door>();
    door.DoorTransform = &w2.t.Create("Leaf", &doorObject);
    // Set before Start. The door is not opened in this test, so the pile stays shut throughout.
    closed.cluster->OwnerDoor = &door;
    closed.Start();
    w2.t.StepSeconds(0.25);
    w2.DragTo(0, closed.GrabPoint(), closed.GrabPoint() + Vector2(0.f, 60.f), 4);
    EXPECT_EQ(closed.cluster->actualClusterMembers, 2);
    // Unlike the empty pile, a shut one ignores the gesture entirely, so its grab area does not go
    // to rest.
    EXPECT_TRUE(closed.grab->activeSelf());
    // A shut door works both ways: even the pile's own member is refused.
    EXPECT_FALSE(closed.cluster->OnDragEndedOverThis(*closed.members[0]));
    w2.Up(0, closed.GrabPoint());
}

}  // namespace
