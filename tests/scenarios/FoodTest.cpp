// Feeding the children in the kitchen: food held at a child's mouth is eaten bite by bite, the
// lemon only surprises, eaten-up food comes back; drinks filled by the jug. Simulated fingers on
// the real play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/food/InteractableEatable.h"
#include "game/house/RoomController.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/ReceiverCluster.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;

namespace {

struct KitchenMeal {
    NurseryLaunch game;
    Fingers f{game};
    game::Character* child = nullptr;
    game::Interactable* held = nullptr;
    Vector2 finger{0.f};
    int frame = 0;
    /// When the food last came to the mouth.
    double arrived = -1.0;

    KitchenMeal() {
        game.ToPlaying();
        game.WalkTo(1);
        game::RoomController* kitchen = game.house().GetRoom(1);
        if (!kitchen || kitchen->RoomCharacters.empty() || !kitchen->RoomCharacters[0]) {
            ADD_FAILURE() << "no child in the kitchen";
            return;
        }
        child = kitchen->RoomCharacters[0].get();
        f.Settle(*child->interactable());
    }
    game::InteractableEatable& Eatable(game::Interactable& thing) {
        return *thing.GetComponent<game::InteractableEatable>();
    }
    Vector2 Head() { return f.ScreenOf(child->HeadReceiver->transform().position()); }
    /// One frame of holding still at the mouth, with the fingertip's tremble of a pixel.
    void Steer() { f.Move(0, finger + Vector2(static_cast<float>(frame++ % 2), 0.f)); }
    /// Carries the held thing until it is seen over the child's face.
    void Carry(game::Interactable& thing) {
        held = &thing;
        const auto& food = Eatable(thing);
        bool was = food.isBusy;
        ASSERT_TRUE(f.CarryTo(0, thing, [&] {
            if (food.isBusy && !was) arrived = game.time();
            was = food.isBusy;
            return Head();
        })) << "never seen over the face";
        finger = f.at[0];
    }
    /// Picks `thing` up and carries it to the child's mouth.
    void BringToMouth(game::Interactable& thing) {
        ASSERT_TRUE(f.Settle(thing));
        const Vector2 from = f.ScreenOf(thing);
        f.Drag(0, from, from + Vector2(0.f, 30.f), 3);
        Carry(thing);
        ASSERT_TRUE(Eatable(thing).isBusy) << "never reached the mouth";
    }
    /// Holds it at the mouth for `seconds`.
    void HoldAtMouth(double seconds) {
        const double end = game.time() + seconds;
        while (game.time() < end) Steer();
    }
    /// Moves it well away from the child for `frames` frames.
    void MoveAway(int frames) {
        finger = Vector2(Head().x, std::min(Head().y + 250.f, f.screen().y - 60.f));
        f.Move(0, finger);
        for (int i = 0; i < frames; ++i) Steer();
    }
};

TEST(FoodTest, AnAppleAtAChildsMouthIsBittenAtOneAndThreeSeconds) {
    KitchenMeal m;
    ASSERT_NE(m.child, nullptr);
    game::Interactable& apple = m.f.Thing("Room1/RoomView/Food/Apple");
    game::InteractableEatable& food = m.Eatable(apple);
    m.BringToMouth(apple);
    EXPECT_EQ(food.eatingCharacter.get(), m.child);
    double reached = m.arrived;
    int arrivalsAfterFirstBite = 0;
    std::vector<double> bites;
    bool wasBusy = true;
    int state = food.foodState;
    const double end = m.game.time() + 4.0;
    while (m.game.time() < end) {
        m.Steer();
        // The line of sight may graze the head's edge on the way in: bites count from the
        // last arrival.
        if (food.isBusy && !wasBusy) {
            if (bites.empty())
                reached = m.game.time();
            else
                ++arrivalsAfterFirstBite;
        }
        wasBusy = food.isBusy;
        if (food.foodState != state) {
            state = food.foodState;
            bites.push_back(m.game.time());
            if (bites.size() == 1) {
                EXPECT_STREQ(m.child->CharacterPose()->EyesShown(), "SMILE") << "chewing";
            }
        }
    }
    EXPECT_EQ(arrivalsAfterFirstBite, 0) << "held steadily at the mouth";
    ASSERT_EQ(bites.size(), 2u);
    EXPECT_NEAR(bites[0] - reached, 1.0, 0.05);
    EXPECT_NEAR(bites[1] - bites[0], 2.0, 0.05);
    EXPECT_EQ(food.foodState, 2);
    m.f.Up(0, m.finger);
    m.game.runner.Seconds(3.0);
    EXPECT_EQ(food.foodState, 2) << "no bites once let go";
    EXPECT_FALSE(food.isBusy);
}

TEST(FoodTest, MovedAwayBeforeTheFirstSecondTheAppleIsNotBitten) {
    KitchenMeal m;
    ASSERT_NE(m.child, nullptr);
    game::Interactable& apple = m.f.Thing("Room1/RoomView/Food/Apple");
    game::InteractableEatable& food = m.Eatable(apple);
    m.BringToMouth(apple);
    // At the mouth for a little while, then away (a few hundred pixels take a real finger a while).
    while (m.game.time() < m.arrived + 0.3) m.Steer();
    m.MoveAway(30);
    EXPECT_FALSE(food.isBusy);
    m.MoveAway(120);
    EXPECT_EQ(food.foodState, 0);
    m.f.Up(0, m.finger);
}

TEST(FoodTest, TheEatenUpAppleShrinksAwayAndComesBackFullAtItsPlace) {
    KitchenMeal m;
    ASSERT_NE(m.child, nullptr);
    game::Interactable& apple = m.f.Thing("Room1/RoomView/Food/Apple");
    game::InteractableEatable& food = m.Eatable(apple);
    ASSERT_TRUE(m.f.Settle(apple));
    const Vector3 start = apple.transform().position();
    m.BringToMouth(apple);
    // Three bites, at 1, 3 and 5 s from its arrival, and it is gone from the finger.
    const double end = m.arrived + 5.3;
    while (m.game.time() < end) m.Steer();
    EXPECT_TRUE(apple.GetBusy()) << "gone from the finger";
    EXPECT_FALSE(apple.DragAndDrop->IsDragging);
    m.f.Up(0, m.finger);
    ASSERT_TRUE(m.f.Settle(apple));
    EXPECT_NEAR(glm::distance(apple.transform().position(), start), 0.f, 0.1f);
    EXPECT_TRUE(food.IsFull());
    EXPECT_FALSE(food.isBusy);
    EXPECT_FALSE(apple.DragAndDrop->IsDragging);
}

TEST(FoodTest, AnEatenUpBiscuitGoesBackToItsRow) {
    KitchenMeal m;
    ASSERT_NE(m.child, nullptr);
    auto& pile = *m.game.Find("Room1/RoomView/Food/BiscuitPile").GetComponent<game::ReceiverCluster>();
    ASSERT_EQ(pile.actualClusterMembers, 3);
    std::vector<game::Interactable*> biscuits;
    for (int i = 0; i < pile.ClusterGroup->transform().childCount(); ++i)
        biscuits.push_back(
            pile.ClusterGroup->transform().GetChild(i)->gameObject().GetComponent<game::Interactable>());
    const Vector2 grab =
        m.f.ScreenOf(m.game.Find("Room1/RoomView/Food/BiscuitPile/Grab").transform().position());
    m.f.Drag(0, grab, grab + Vector2(0.f, 40.f), 3);
    ASSERT_EQ(pile.actualClusterMembers, 2) << "one biscuit taken";
    game::Interactable* biscuit = nullptr;
    for (game::Interactable* b : biscuits)
        if (b && b->DragAndDrop->IsDragging) biscuit = b;
    ASSERT_NE(biscuit, nullptr) << "the finger holds a biscuit";
    m.Carry(*biscuit);
    ASSERT_TRUE(m.Eatable(*biscuit).isBusy) << "never reached the mouth";
    m.HoldAtMouth(3.5);  // two bites: at 1 and 3 s
    EXPECT_EQ(pile.actualClusterMembers, 3) << "back in its row";
    m.f.Up(0, m.finger);
    m.game.runner.Seconds(1.0);
    EXPECT_EQ(pile.actualClusterMembers, 3);
    for (int i = 0; i < pile.ClusterGroup->transform().childCount(); ++i) {
        engine::GameObject& biscuit = pile.ClusterGroup->transform().GetChild(i)->gameObject();
        EXPECT_TRUE(biscuit.GetComponent<game::InteractableCluster>()->IsInCluster()) << biscuit.name;
        EXPECT_TRUE(biscuit.GetComponent<game::InteractableEatable>()->IsFull()) << biscuit.name;
    }
}

TEST(FoodTest, TheLemonSurprisesTheChildAndStaysWhole) {
    KitchenMeal m;
    ASSERT_NE(m.child, nullptr);
    game::Interactable& lemon = m.f.Thing("Room1/RoomView/Food/Lemon");
    game::InteractableEatable& food = m.Eatable(lemon);
    m.BringToMouth(lemon);
    EXPECT_STREQ(m.child->CharacterPose()->EyesShown(), "SURPRISE");
    m.HoldAtMouth(4.0);
    EXPECT_EQ(food.foodState, 0);
    EXPECT_STREQ(m.child->CharacterPose()->EyesShown(), "SURPRISE");
    m.MoveAway(30);
    EXPECT_STREQ(m.child->CharacterPose()->EyesShown(), "NORMAL");
    m.f.Up(0, m.finger);
}

}  // namespace
