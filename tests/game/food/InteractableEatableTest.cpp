/*
 * Exercises food and drink used up stage by stage: what shows and sounds at the start and after a
 * refill, and the timed bites while it is held at a child's mouth. The feeding tests share
 * Feeding, whose HoldAtMouth calls the mouth's hover callback before each frame; the mouth passes
 * it to the food, which schedules its own bites. Leaving the mouth is a separate OnDragExit call,
 * and letting go means clearing IsDragging. The last tests follow eaten-up food as it stays empty,
 * respawns or returns to its pile.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/ReceiverCluster.h"
#include "tests/game/food/FoodWorld.h"

using namespace food_test;

namespace {

TEST(InteractableEatableTest, StartsShowingItsFullStageOrNothingWhenEmpty) {
    FoodWorld w;
    game::Interactable& apple = w.Food("Apple", {0.f, 0.2f, 0.f}, {.stages = 3});
    game::Interactable& glass =
        w.Food("Glass", {1.f, 0.2f, 0.f}, {.stages = 3, .alternatives = 2, .empty = true});
    // The starting look is only applied once a frame has run, so the stages are read after this
    // step.
    w.t.StepFrames(1);
    const auto& food = *apple.GetComponent<game::InteractableEatable>();
    const auto& drink = *glass.GetComponent<game::InteractableEatable>();
    // Shown lists the indexes of the active stages, with "-" for none.
    EXPECT_EQ(Shown(food), "0");
    EXPECT_TRUE(food.IsFull());
    EXPECT_EQ(Shown(drink), "-");
    // foodState counts the stages used up: 0 is full and the number of stages is empty, so this
    // three-stage glass starts at 3.
    EXPECT_EQ(drink.foodState, 3);
    for (const auto& other : drink.AlternativeViews) EXPECT_FALSE(other->activeSelf());
}

TEST(InteractableEatableTest, RefillSoundsForFoodAlwaysAndForDrinkOnlyWhenNotFull) {
    struct Case {
        bool drink;
        bool startsEmpty;
        const char* sound;
        // Sounds expected after three refills in a row. Nothing is consumed in between, so from
        // the second refill on the cup is already full: a drink then stays silent, while food
        // sounds again.
        std::vector<int> playedAfterEachRefill;
    };
    for (const Case& c :
         {Case{false, true, "OnFoodRefill", {1, 1, 1}}, Case{false, false, "OnFoodRefill", {1, 1, 1}},
          Case{true, true, "OnLiquidRefill", {1, 0, 0}}, Case{true, false, "OnLiquidRefill", {0, 0, 0}}}) {
        SCOPED_TRACE(std::string(c.sound) + (c.startsEmpty ? " empty" : " full"));
        FoodWorld w;
        auto& food = *w.Food("Cup", {0.f, 0.2f, 0.f}, {.empty = c.startsEmpty, .drink = c.drink})
                          .GetComponent<game::InteractableEatable>();
        w.t.StepFrames(1);
        for (int played : c.playedAfterEachRefill) {
            food.Refill(0);
            EXPECT_EQ(w.Playing(c.sound), played);
            EXPECT_EQ(w.Playing(c.drink ? "OnFoodRefill" : "OnLiquidRefill"), 0);
            EXPECT_TRUE(food.IsFull());
            w.t.StepSeconds(0.2);  // the clip has ended
        }
    }
}

TEST(InteractableEatableTest, CleanEmptiesAndHidesEveryStage) {
    FoodWorld w;
    auto& food = *w.Food("Bowl", {0.f, 0.2f, 0.f}).GetComponent<game::InteractableEatable>();
    w.t.StepFrames(1);
    food.Refill(0);
    // A refill turns on every stage at once, unlike the start, where only stage 0 shows.
    EXPECT_EQ(Shown(food), "0 1 2");
    food.Clean();
    EXPECT_EQ(food.foodState, 3);
    EXPECT_EQ(Shown(food), "-");
    EXPECT_FALSE(food.IsFull());
}

TEST(InteractableEatableTest, UnknownContentIsReportedAndTheOwnOneUsed) {
    FoodWorld w;
    auto& food = *w.Food("Glass", {0.f, 0.2f, 0.f}, {.alternatives = 1, .empty = true})
                      .GetComponent<game::InteractableEatable>();
    w.t.StepFrames(1);
    engine::ScopedLogCapture log;
    // Remembered up front because accepting another content replaces FoodViews[0].
    const engine::GameObject* own = food.FoodViews[0].get();
    // Type 0 is the food's own content and type n uses AlternativeViews[n - 1]. With one
    // alternative, 1 is the highest valid type, so 2 and -1 lie just outside either end.
    for (int type : {2, -1}) {
        // Emptied before each try, so that IsFull afterwards proves this refill worked despite the
        // bad type.
        food.Clean();
        food.Refill(type);
        EXPECT_TRUE(food.IsFull());
        EXPECT_EQ(food.FoodViews[0].get(), own);
    }
    EXPECT_EQ(log.Count("no content of type", engine::LogLevel::Error), 2);
}

}  // namespace

namespace {

// The child's head as the food sees it: every frame of the hover, the leaving and the drop.
class TestMouth : public engine::Component, public game::IDragAndDropEvents {
public:
    // Feeding sets this right after adding the component; the callbacks dereference it without a
    // check.
    engine::Ref<game::Character> Owner;
    // Things without an InteractableWithCharacter component are ignored, so other toys can pass
    // over the mouth.
    void OnDraggingOver(game::Interactable& i) override {
        if (auto* food = i.GetComponent<game::InteractableWithCharacter>())
            food->OnDraggingOverCharacter(*Owner);
    }
    void OnDragExit(game::Interactable& i) override {
        if (auto* food = i.GetComponent<game::InteractableWithCharacter>())
            food->OnDraggingExitCharacter(*Owner);
    }
    // Returns true only when the thing had the food component and was told of the release; for
    // anything else the drop is not taken.
    bool OnDragEndedOverThis(game::Interactable& i) override {
        auto* food = i.GetComponent<game::InteractableWithCharacter>();
        if (food) food->OnReleasedOnCharacter(*Owner);
        return food != nullptr;
    }
};

// A child with its three eye sets and mouth, a food held by a finger and the child's mouth.
struct Feeding : FoodWorld {
    game::Character* child = nullptr;
    game::CharacterPose* pose = nullptr;
    TestMouth* mouth = nullptr;
    game::Interactable* food = nullptr;
    game::InteractableEatable* eatable = nullptr;
    Vector3 start{1.f, 0.2f, 0.f};

    game::ReceiverCluster* pile = nullptr;

    // Options describe the food. With inPile the food also gets a parent pile with room for two,
    // but no collect call is made here, so a test can watch the food enter it.
    explicit Feeding(const FoodOptions& o = {}, bool inPile = false) {
        engine::GameObject& coco =
            Toy("Coco", {-1.f, 0.5f, 0.f}, {.size = {0.6f, 1.1f, 0.6f}}, [&](game::Interactable& i) {
                i.InteractableType = game::InteractableType::CHARACTER;
                pose = &i.gameObject().AddComponent<game::CharacterPose>();
                // Each pair joins a pointer to a CharacterPose member with the name of the object
                // to store there, so one loop creates and assigns all four parts.
                for (auto [slot, name] : {std::pair{&game::CharacterPose::EyesNormal, "EyesNormal"},
                                          {&game::CharacterPose::EyesSurprise, "EyesSurprise"},
                                          {&game::CharacterPose::EyesSmile, "EyesSmile"},
                                          {&game::CharacterPose::Mouth, "Mouth"}})
                    pose->*slot = &t.Create(name, i.View.get());
                child = &i.gameObject().AddComponent<game::Character>();
                // As in the nursery, held things pass through the children.
                i.gameObject().SetLayer(game::Character::kBodyLayer);
            }).gameObject();
        t.context().Get<engine::PhysicsWorld>()->IgnoreLayerCollision(
            game::Character::kBodyLayer, game::InteractableDragAndDrop::kHeldLayer);
        mouth = &t.Create("Mouth", &coco).AddComponent<TestMouth>();
        mouth->Owner = child;
        food = &Food("Apple", start, o);
        eatable = food->GetComponent<game::InteractableEatable>();
        if (inPile) {
            engine::GameObject& row = t.Create("Biscuits");
            row.transform().SetPosition({2.f, 0.f, 0.f});
            pile = &row.AddComponent<game::ReceiverCluster>();
            pile->MaxClusterMembers = 2;
            pile->ClusterGroup = &t.Create("Group", &row);
            auto& member = food->gameObject().AddComponent<game::InteractableCluster>();
            member.ParentCluster = pile;
            // The cluster component is added after Food has returned, so the interactable's
            // reference to it is filled in by hand.
            food->InteractableCluster = &member;
        }
        // Components get their first frames before the eyes and the drag flag are set to the state
        // the tests start from.
        t.StepFrames(2);
        pose->ShowEyesNormal();
        // Just the flag is set and no touch is simulated. A test that lets the food go has to
        // clear it itself.
        food->DragAndDrop->IsDragging = true;  // in a finger
    }
    /// Held at the mouth for `seconds`, told every frame.
    void HoldAtMouth(double seconds) {
        const double end = t.context().clock().time() + seconds;
        // The small slack keeps rounding in the summed clock from adding one more frame when time
        // ends a hair below the target.
        while (t.context().clock().time() < end - 1e-9) {
            mouth->OnDraggingOver(*food);
            t.StepFrames(1);
        }
    }
};

TEST(InteractableEatableTest, HeldAtTheMouthItIsBittenAfterOneSecondThenEveryTwo) {
    for (bool drink : {false, true}) {
        SCOPED_TRACE(drink ? "drink" : "food");
        // Four stages leave the food unfinished after the third bite, so emptying does not
        // interfere with the timing.
        Feeding w({.stages = 4, .drink = drink});
        const char* sound = drink ? "KidDrinking" : "KidEating";
        // Successive holds add up: 0.95 s is short of the first bite at 1 s and 1.05 s is past it.
        // The next bites fall due at 3 s and 5 s.
        w.HoldAtMouth(0.95);
        EXPECT_EQ(w.eatable->foodState, 0);
        // The food claims its eater as soon as the hover starts, well before the first bite.
        EXPECT_TRUE(w.eatable->isBusy);
        EXPECT_EQ(w.eatable->eatingCharacter.get(), w.child);
        w.HoldAtMouth(0.1);
        EXPECT_EQ(w.eatable->foodState, 1);
        // After a bite only the stage just reached is visible, not the later ones beneath it.
        EXPECT_EQ(Shown(*w.eatable), "1");
        EXPECT_EQ(w.Playing(sound), 1);
        EXPECT_EQ(w.Playing(drink ? "KidEating" : "KidDrinking"), 0);
        EXPECT_STREQ(w.pose->EyesShown(), "SMILE") << "chewing";
        w.HoldAtMouth(1.9);
        EXPECT_EQ(w.eatable->foodState, 1) << "2.95 s";
        w.HoldAtMouth(0.1);
        EXPECT_EQ(w.eatable->foodState, 2) << "3.05 s";
        w.HoldAtMouth(2.0);
        EXPECT_EQ(w.eatable->foodState, 3) << "5.05 s";
    }
}

TEST(InteractableEatableTest, MovedAwayBeforeTheFirstSecondNothingIsBitten) {
    Feeding w;
    w.HoldAtMouth(0.9);
    w.mouth->OnDragExit(*w.food);
    EXPECT_FALSE(w.eatable->isBusy);
    EXPECT_EQ(w.eatable->eatingCharacter.get(), nullptr);
    // Far longer than the 0.1 s that was left of the wait, so a bite still scheduled after the
    // exit would show up here.
    w.t.StepSeconds(3.0);
    EXPECT_EQ(w.eatable->foodState, 0);
    EXPECT_EQ(w.Playing("KidEating"), 0);

    // Back at the mouth, the wait starts over.
    w.HoldAtMouth(0.9);
    // Had the earlier 0.9 s counted, the total would be 1.8 s and a bite would already have been
    // taken.
    EXPECT_EQ(w.eatable->foodState, 0);
    w.HoldAtMouth(0.2);
    EXPECT_EQ(w.eatable->foodState, 1);
}

TEST(InteractableEatableTest, LetGoBeforeABiteTheBitingStops) {
    Feeding w;
    w.HoldAtMouth(0.5);
    // No exit callback is sent, so the food has to notice the release from this flag when the bite
    // falls due.
    w.food->DragAndDrop->IsDragging = false;
    w.t.StepSeconds(4.0);
    EXPECT_EQ(w.eatable->foodState, 0);
    EXPECT_FALSE(w.eatable->IsInvoking("Eat")) << "no bite scheduled after the one that found it let go";
}

TEST(InteractableEatableTest, DislikedFoodSurprisesTheChildAndIsNeverEaten) {
    Feeding w({.likeIt = false});
    // Long enough for a liked food to have been bitten at 1 s and again at 3 s.
    w.HoldAtMouth(5.0);
    EXPECT_STREQ(w.pose->EyesShown(), "SURPRISE");
    EXPECT_EQ(w.eatable->foodState, 0);
    EXPECT_EQ(Shown(*w.eatable), "0");
    EXPECT_EQ(w.Playing("KidEating"), 0);
    w.mouth->OnDragExit(*w.food);
    EXPECT_STREQ(w.pose->EyesShown(), "NORMAL");
    EXPECT_FALSE(w.eatable->isBusy);
}

TEST(InteractableEatableTest, EatenUpNonDisposableFoodStaysEmptyUntilRefilled) {
    Feeding w({.stages = 2});
    // With two stages the bites at 1 s and 3 s use up everything, so 3.1 s ends just after the
    // last one.
    w.HoldAtMouth(3.1);
    EXPECT_EQ(w.eatable->foodState, 2);
    EXPECT_EQ(Shown(*w.eatable), "-");
    EXPECT_FALSE(w.eatable->IsInvoking("Eat"));
    w.mouth->OnDragExit(*w.food);
    // Three seconds would normally bring a first bite; empty food must not even become busy.
    w.HoldAtMouth(3.0);
    EXPECT_FALSE(w.eatable->isBusy) << "nothing left to eat";
    // A refill is enough to make the food edible again, and the usual one-second wait applies
    // before the next bite.
    w.eatable->Refill(0);
    w.HoldAtMouth(1.1);
    EXPECT_EQ(w.eatable->foodState, 1);
}

TEST(InteractableEatableTest, EatenUpDisposableFoodShrinksAwayAndComesBackFullAtItsStart) {
    Feeding w({.stages = 2, .disposable = true});
    w.HoldAtMouth(3.1);
    // The refill does not wait for the disposal to finish: the state is back to 0 and both stages
    // are on while the object is still busy.
    EXPECT_EQ(w.eatable->foodState, 0);
    EXPECT_EQ(Shown(*w.eatable), "0 1");
    EXPECT_TRUE(w.food->GetBusy()) << "shrinking away";
    // The drag is ended by hand, as no real finger is involved, before waiting for the respawn.
    w.mouth->OnDragExit(*w.food);
    w.food->DragAndDrop->IsDragging = false;
    ASSERT_TRUE(w.t.StepUntil([&] { return !w.food->GetBusy(); }, 2.0));
    EXPECT_NEAR(glm::distance(w.food->transform().position(), w.start), 0.f, 0.05f);
    // The shrinking scales the view down, so it has to be restored to full size on return.
    EXPECT_NEAR(w.food->View->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_TRUE(w.eatable->IsFull());
}

TEST(InteractableEatableTest, EatenUpFoodFromAPileGoesBackToItsPile) {
    Feeding w({.stages = 2, .disposable = true}, true);
    w.HoldAtMouth(3.1);
    // IsDragging is still set by the fixture and the test never clears it, so the return to the
    // pile does not wait for a release.
    EXPECT_TRUE(w.food->InteractableCluster->IsInCluster());
    EXPECT_EQ(w.pile->actualClusterMembers, 1);
    EXPECT_EQ(w.food->transform().parent(), &w.pile->ClusterGroup->transform());
    EXPECT_TRUE(w.eatable->IsFull());
    EXPECT_TRUE(w.food->gameObject().activeSelf()) << "not shrunk away as well";
}

TEST(InteractableEatableTest, EatenUpWhileAFingerHoldsItTheFoodComesBackAtItsStartAndStaysThere) {
    Feeding w({.stages = 2, .disposable = true});
    // Cleared because a real simulated touch starts the drag in this test.
    w.food->DragAndDrop->IsDragging = false;
    // The mouth as a box on the receiver layer around the child's head, reaching back.
    engine::GameObject& head = w.mouth->gameObject();
    head.SetLayer(kReceiverLayer);
    head.transform().SetLocalPosition({0.f, 0.6f, 0.f});
    auto& box = head.AddComponent<engine::BoxCollider>();
    box.SetSize({0.8f, 0.8f, 4.f});
    box.SetIsTrigger(true);
    w.t.StepFrames(1);
    const Vector2 from = w.ScreenOf(*w.food);
    // The shift is 6% of the screen height, so it scales with the resolution: 43.2 pixels on a
    // screen 720 high.
    const Vector2 at = w.ScreenOf(head.transform().position()) -
                       Vector2(0.f, 0.06f * static_cast<float>(w.t.context().screen().height));
    w.DragTo(0, from, at, 8);
    // The target alternates by one pixel so that no two moves in a row are identical. The finger
    // stays down throughout, also while the food is eaten up.
    for (int i = 0; i < 4 * 60; ++i) w.Move(0, at + Vector2(static_cast<float>(i % 2), 0.f));
    EXPECT_TRUE(w.eatable->IsFull()) << "eaten up and full again";
    ASSERT_TRUE(w.t.StepUntil([&] { return !w.food->GetBusy(); }, 2.0));
    // The finger is still down and moving at the mouth; if it still held the food, these moves
    // would pull it away from its start.
    for (int i = 0; i < 60; ++i) w.Move(0, at + Vector2(static_cast<float>(i % 2), 0.f));
    EXPECT_NEAR(glm::distance(w.food->transform().position(), w.start), 0.f, 0.1f) << "the finger let it go";
    EXPECT_FALSE(w.food->DragAndDrop->IsDragging);
    EXPECT_FALSE(w.eatable->isBusy);
    // Lifting a finger that no longer holds the food must not move it either.
    w.Up(0, at);
    EXPECT_NEAR(glm::distance(w.food->transform().position(), w.start), 0.f, 0.1f);
}

}  // namespace
