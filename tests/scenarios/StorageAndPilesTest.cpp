// Putting things away in the nursery: the kitchen cupboard and the toy chest behind their doors,
// and the rows of bowls and blocks, with simulated fingers on the real play scene.
#include <gtest/gtest.h>

#include "game/interaction/Door.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/ReceiverStorable.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;
using game::StorableSize;

namespace {

// The steps build on each other. The jar holds place 0, the cup takes place 1, and taking the jar
// out frees place 0 while the cup stays.
TEST(StorageAndPilesTest, TheCupboardKeepsItsJarBehindTheClosedDoorAndTakesCupsWhenOpen) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(1);
    Fingers f{game};
    auto& storage =
        *game.Find("Room1/RoomView/Cupboard/CupboardStorage").GetComponent<game::ReceiverStorable>();
    game::Interactable& jar = f.Thing("Room1/RoomView/HoneyJar");
    game::Door& door = *storage.OwnerDoor;
    EXPECT_TRUE(jar.InteractableStorable->IsStored()) << "in the cupboard from the start";
    // The cupboard takes its size from what it holds. The jar makes it small, which is why the
    // saucepan is refused further down.
    EXPECT_EQ(storage.storedInteractableSize(), StorableSize::SMALL);
    EXPECT_FALSE(door.GetIfDoorOpen());

    // Closed: the jar cannot be taken out.
    const Vector2 jarAt = f.ScreenOf(jar);
    // The drag handler is called directly, so the refusal is the jar's own and does not depend on
    // where a finger lands.
    jar.DragAndDrop->OnBeginDrag(*std::make_unique<engine::PointerEventData>());
    EXPECT_FALSE(jar.DragAndDrop->IsDragging);

    // Open, a cup let go over the cupboard goes into the next small place.
    door.OnPointerClick(*std::make_unique<engine::PointerEventData>());
    ASSERT_TRUE(door.GetIfDoorOpen());
    game::Interactable& cup = f.Thing("Room1/RoomView/Cup");
    // The cup must be at rest before its screen position is read, or the finger could come down
    // beside it.
    ASSERT_TRUE(f.Settle(cup));
    const Vector2 from = f.ScreenOf(cup);
    // A short pull of 20 pixels starts the drag; the finger stays down for CarryOver to bring the
    // cup to the cupboard.
    f.Drag(0, from, from + Vector2(0.f, 20.f), 2);
    ASSERT_TRUE(f.CarryOver<game::ReceiverStorable>(0, cup, storage.gameObject()));
    f.Up(0);
    EXPECT_TRUE(cup.InteractableStorable->IsStored());
    EXPECT_EQ(cup.InteractableStorable->OrderInReceiver, 1) << "place 0 holds the jar";
    EXPECT_EQ(storage.numInteractablesStored(), 2);
    // The cup needs a moment to reach its place after it is let go.
    game.runner.Seconds(0.2);
    EXPECT_NEAR(
        glm::distance(cup.transform().position(), storage.DestinationsSmall[1]->transform().position()), 0.f,
        1e-3f);

    // The saucepan is medium: refused while small things are inside.
    game::Interactable& pan = f.Thing("Room1/RoomView/Saucepan");
    // The door is still open here, so it is not what turns the saucepan away.
    EXPECT_FALSE(storage.OnDragEndedOverThis(pan));

    // Taken out, the jar comes two units toward the camera, and its place is free again.
    const Vector3 before = jar.transform().position();
    // Normalising and doubling gives a step of length 2. With the jar at z 0 and the camera
    // straight ahead at z -10, the step is (0, 0, -2), and the jar must end below z -2.2. The old
    // position has to be read before the drag moves the jar.
    const Vector3 toward = glm::normalize(f.camera().transform().position() - before) * 2.f;
    f.Drag(0, jarAt, jarAt + Vector2(0.f, 20.f), 1);
    EXPECT_TRUE(jar.DragAndDrop->IsDragging);
    EXPECT_FALSE(jar.InteractableStorable->IsStored());
    EXPECT_TRUE(storage.AvailableSpacesSmall[0]);
    EXPECT_NEAR(jar.transform().position().x, before.x + toward.x, 0.3f);
    EXPECT_LT(jar.transform().position().z, before.z + toward.z - 0.2f)
        << "and a little more out of the cupboard";
    f.Up(0, jarAt);
}

// The handler is called while the lid is shut and still accepts the ball, so the teddy is refused
// for its size and not because of the lid. The lid decides about taking things out.
TEST(StorageAndPilesTest, TheToyChestHoldsOneSizeAtATimeAndItsLidLocksIt) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(2);
    Fingers f{game};
    auto& chest =
        *game.Find("Room2/RoomView/ToyChest/ToyChestStorage").GetComponent<game::ReceiverStorable>();
    game::Interactable& rattle = f.Thing("Room2/RoomView/Rattle");
    ASSERT_TRUE(rattle.InteractableStorable->IsStored());
    ASSERT_NE(chest.OwnerDoor.get(), nullptr);
    EXPECT_FALSE(rattle.InteractableStorable->CanBeDragged()) << "the lid is shut";
    EXPECT_FALSE(chest.OnDragEndedOverThis(f.Thing("Room2/RoomView/Teddy")))
        << "a medium teddy beside a small rattle";
    EXPECT_TRUE(chest.OnDragEndedOverThis(f.Thing("Room2/RoomView/Ball")));
    // The rattle that was there from the start and the ball.
    EXPECT_EQ(chest.numInteractablesStored(), 2);
    chest.OwnerDoor->OnPointerClick(*std::make_unique<engine::PointerEventData>());
    EXPECT_TRUE(rattle.InteractableStorable->CanBeDragged());
}

TEST(StorageAndPilesTest, TheBlockRowGivesOneBlockPerPullAndTakesItsOwnBlocksBack) {
    NurseryLaunch game;
    game.ToPlaying();
    game.WalkTo(2);
    Fingers f{game};
    auto& row = *game.Find("Room2/RoomView/BlockRow").GetComponent<game::ReceiverCluster>();
    engine::GameObject& grab = game.Find("Room2/RoomView/BlockRow/Grab");
    EXPECT_EQ(row.actualClusterMembers, 4);
    game.runner.Seconds(0.3);

    const Vector2 at = f.ScreenOf(grab.transform().position());
    // Finger 0 stays down from here until the block is let go at the end of the test.
    f.Drag(0, at, at + Vector2(0.f, 150.f), 8);
    EXPECT_EQ(row.actualClusterMembers, 3);
    EXPECT_FALSE(grab.activeSelf()) << "resting after the pull";
    game::Interactable* pulled = nullptr;
    // Which block comes off is left open. A block in the row lies deeper in the scene, so a name
    // found directly under the room belongs to the pulled one.
    for (const char* name : {"Block0", "Block1", "Block2", "Block3"}) {
        engine::GameObject* g = game.engine.scenes().Find(std::string("Room2/") + name);
        if (g) pulled = g->GetComponent<game::Interactable>();
    }
    ASSERT_NE(pulled, nullptr) << "the pulled block now belongs to the room";
    EXPECT_TRUE(pulled->DragAndDrop->IsDragging);
    EXPECT_FALSE(pulled->InteractableCluster->IsInCluster());

    // A second finger within 0.3 s gets nothing.
    f.Drag(1, at, at + Vector2(0.f, 100.f), 4);
    EXPECT_EQ(row.actualClusterMembers, 3);
    f.Up(1, at);
    game.runner.Seconds(0.3);
    EXPECT_TRUE(grab.activeSelf());

    // Carried back over the row and let go, it joins the end of it.
    game.runner.Seconds(0.5);
    // The finger returns, waits 0.6 s and moves two more pixels, so a drag event also comes after
    // the wait and just before the release.
    f.Move(0, at + Vector2(0.f, 20.f));
    game.runner.Seconds(0.6);
    f.Move(0, at + Vector2(0.f, 22.f));
    f.Up(0, at + Vector2(0.f, 22.f));
    EXPECT_TRUE(pulled->InteractableCluster->IsInCluster());
    EXPECT_EQ(row.actualClusterMembers, 4);
}

}  // namespace
