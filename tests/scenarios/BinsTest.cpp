// Throwing things away in the nursery's bins, with a simulated finger on the real play scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/food/Bin.h"
#include "game/food/InteractableEatable.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableStorable.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// The game already in play, standing in room 1 with its bin looked up. The finger is built from
// the game, so the game must stay declared before it.
struct KitchenBin {
    NurseryLaunch game;
    Fingers f{game};
    game::Bin* bin = nullptr;

    KitchenBin() {
        // Play has to be running before the walk to the room.
        game.ToPlaying();
        game.WalkTo(1);
        bin = game.Find("Room1/RoomView/Bin/BinReceiver").GetComponent<game::Bin>();
    }
    /// Picks the thing up and holds it over the bin, the finger trembling so the bin is seen.
    Vector2 HoldOverBin(game::Interactable& thing) {
        // The thing is held a little above the fingertip.
        const float lift = 0.06f * static_cast<float>(game.engine.context().screen().height);
        const Vector2 over = f.ScreenOf(bin->transform().position()) - Vector2(0.f, lift);
        f.Drag(0, f.ScreenOf(thing), over, 12);
        // The finger moves one pixel to and fro for 50 moves and is still down afterwards. The
        // caller ends the drag with Up at the returned point.
        for (int i = 0; i < 50; ++i) f.Move(0, over + Vector2(static_cast<float>(i % 2), 0.f));
        return over;
    }
};

TEST(BinsTest, EveryBinHasAWorkingLid) {
    NurseryLaunch game;
    game.ToPlaying();
    // The rooms that have a bin. Each lid reference must point into its own room, so a bin wired
    // to a neighbour's lid fails here.
    for (int room : {0, 1, 2, 6}) {
        engine::GameObject& receiver = game.Find("Room" + std::to_string(room) + "/RoomView/Bin/BinReceiver");
        auto* bin = receiver.GetComponent<game::Bin>();
        ASSERT_NE(bin, nullptr);
        EXPECT_EQ(bin->BinTopView.get(), &game.Find("Room" + std::to_string(room) + "/RoomView/Bin/Lid"));
        EXPECT_EQ(receiver.layer(), 13);
        EXPECT_FALSE(bin->isGarbageBinOpen);
    }
}

TEST(BinsTest, AnAppleLetGoOverTheBinVanishesInSmokeAndComesBackFullAtItsPlace) {
    KitchenBin k;
    game::Interactable& apple = k.f.Thing("Room1/RoomView/Food/Apple");
    ASSERT_TRUE(k.f.Settle(apple));
    // Read only after the apple has come to rest; otherwise the distance measured at the end would
    // include its own settling.
    const Vector3 start = apple.transform().position();
    // The counter is only compared for a change, so the test does not depend on how many puffs one
    // disposal adds.
    const int puffs = k.game.effects().numDust;
    const Vector2 over = k.HoldOverBin(apple);
    EXPECT_TRUE(k.bin->isGarbageBinOpen);
    k.f.Up(0, over);
    // The lid shuts on release, without waiting for the apple to come back.
    EXPECT_FALSE(k.bin->isGarbageBinOpen);
    EXPECT_NE(k.game.effects().numDust, puffs) << "a puff of smoke";
    // Waits for the return; position and fullness mean nothing until the apple lies still again.
    ASSERT_TRUE(k.f.Settle(apple));
    EXPECT_NEAR(glm::distance(apple.transform().position(), start), 0.f, 0.1f);
    EXPECT_TRUE(apple.GetComponent<game::InteractableEatable>()->IsFull());
}

TEST(BinsTest, TheLemonStaysOutAndTheLidShut) {
    KitchenBin k;
    game::Interactable& lemon = k.f.Thing("Room1/RoomView/Food/Lemon");
    ASSERT_TRUE(k.f.Settle(lemon));
    const int puffs = k.game.effects().numDust;
    // The same movement that opens the lid for the apple, so a shut lid here means the bin refuses
    // the lemon, not that the finger missed.
    const Vector2 over = k.HoldOverBin(lemon);
    EXPECT_FALSE(k.bin->isGarbageBinOpen);
    k.f.Up(0, over);
    EXPECT_EQ(k.game.effects().numDust, puffs);
    EXPECT_TRUE(lemon.gameObject().activeSelf());
    EXPECT_FALSE(k.bin->isGarbageBinOpen);
}

// Toys and hats go in the bin too, and pop back at their place; the front yard's bin is reached
// from the front of the yard.
TEST(BinsTest, AToyCarAndASunHatLetGoOverTheYardsBinPopBackAtTheirPlaces) {
    // No walk is needed: the yard is used straight after play begins. Both things go into the same
    // bin in turn, so the second round also shows that it works again after the first.
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    auto* bin = game.Find("Room0/RoomView/Bin/BinReceiver").GetComponent<game::Bin>();
    for (const char* path : {"Room0/RoomView/ToyCar", "Room0/RoomView/SunHat"}) {
        SCOPED_TRACE(path);
        game::Interactable& thing = f.Thing(path);
        ASSERT_TRUE(f.Settle(thing));
        const Vector3 start = thing.transform().position();
        const int puffs = game.effects().numDust;
        const Vector2 from = f.ScreenOf(thing);
        // A short pull of 20 pixels picks the thing up before the carry to the bin begins.
        f.Drag(0, from, from + Vector2(0.f, 20.f), 2);
        ASSERT_TRUE(f.CarryOver<game::Bin>(0, thing, bin->gameObject()));
        EXPECT_TRUE(bin->isGarbageBinOpen);
        // Lets go wherever the carry ended, since that point is not known here.
        f.Up(0);
        EXPECT_FALSE(bin->isGarbageBinOpen);
        EXPECT_NE(game.effects().numDust, puffs) << "a puff of smoke";
        ASSERT_TRUE(f.Settle(thing));
        EXPECT_LT(glm::distance(thing.transform().position(), start), 0.1f) << "back at its place";
        EXPECT_TRUE(thing.gameObject().activeSelf());
    }
}

// Every bin takes what is carried to it from the front of its room, in front of the furniture.
TEST(BinsTest, EveryBinIsReachedFromTheFrontOfItsRoom) {
    NurseryLaunch game;
    game.ToPlaying();
    Fingers f{game};
    for (const int room : {0, 1, 2, 6}) {
        SCOPED_TRACE(room);
        // Each room is entered in turn, with half a second to come to rest before screen positions
        // are read.
        game.WalkTo(room);
        game.runner.Seconds(0.5);
        const std::string view = "Room" + std::to_string(room) + "/RoomView";
        auto* bin = game.Find(view + "/Bin/BinReceiver").GetComponent<game::Bin>();
        // The thing nearest the front that may go in.
        std::vector<game::Interactable*> things;
        game.Find(view).GetComponentsInChildren(things);
        game::Interactable* front = nullptr;
        // Keeps the candidate with the smallest z, which is the nearest to the front: of two at z
        // 1.5 and 2.0 the first wins, and on a tie the one found earlier stays. Things that are
        // busy, hidden, held in a cluster or stored away are passed over, because the test needs
        // one that is free to be picked up.
        for (game::Interactable* t : things)
            if (game::Bin::Takes(*t) && !t->GetBusy() && t->gameObject().activeInHierarchy() &&
                !t->InteractableCluster &&
                !(t->InteractableStorable && t->InteractableStorable->IsStored()) &&
                (!front || t->transform().position().z < front->transform().position().z))
                front = t;
        ASSERT_NE(front, nullptr);
        SCOPED_TRACE(front->gameObject().path());
        ASSERT_TRUE(f.Settle(*front));
        const Vector2 from = f.ScreenOf(*front);
        f.Drag(0, from, from + Vector2(0.f, 20.f), 2);
        // Makes sure the pull really took hold, so a later failure points to the carry and not to
        // the pick-up.
        ASSERT_TRUE(front->DragAndDrop->IsDragging);
        ASSERT_TRUE(f.CarryOver<game::Bin>(0, *front, bin->gameObject()));
        EXPECT_TRUE(bin->isGarbageBinOpen);
        f.Up(0);
        // Busy things were left out of the choice, so being busy right after release comes from
        // the bin having taken it.
        EXPECT_TRUE(front->GetBusy()) << "gone into the bin";
        // Lets the thing finish its return before the walk to the next room.
        f.Settle(*front);
    }
}

}  // namespace
