/*
 * Checks when a container held over a receiver pours into it. Table sets up an empty three-stage
 * glass with a serving box for jugs, plus a jug whose own object counts the servings. Most tests
 * call OnDraggingOver directly, and the last one goes through a simulated finger. A pour fills the
 * glass and starts the jug's gesture, whose busy state then holds back the next pour.
 */
#include <gtest/gtest.h>

#include "game/food/IServingEvents.h"
#include "game/interaction/Door.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/ReceiverStorable.h"
#include "tests/game/food/FoodWorld.h"

using namespace food_test;

namespace {

using Type = game::InteractableType;

class CountServings : public engine::Component, public game::IServingEvents {
public:
    int count = 0;
    void OnServedContent() override { ++count; }
};

struct Table : FoodWorld {
    // References are bound in declaration order: drink and receiver need glass, while serving and
    // served need jug, so the order of these members matters.
    game::Interactable& glass;
    game::InteractableEatable& drink;
    game::ServingReceiver& receiver;
    game::Interactable& jug;
    game::InteractableServing& serving;
    CountServings& served;

    // refillType is the content the jug pours: 0 keeps the glass's own, and 2 selects its second
    // alternative. The storable component is added before the first frames run.
    explicit Table(int refillType = 0, bool storable = false)
        : glass(Food("Glass", {0.f, 0.2f, 0.f},
                     {.stages = 3, .alternatives = 2, .empty = true, .drink = true, .type = Type::GLASS})),
          drink(*glass.GetComponent<game::InteractableEatable>()),
          receiver(ServingBox(glass, Type::JUG)),
          jug(Server("Jug", {1.5f, 0.25f, 0.f}, Type::JUG, refillType)),
          serving(*jug.GetComponent<game::InteractableServing>()),
          served(jug.gameObject().AddComponent<CountServings>()) {
        if (storable) glass.gameObject().AddComponent<game::InteractableStorable>();
        t.StepFrames(2);
    }
};

TEST(ServingReceiverTest, ContainerOfItsKindPoursOnceIntoAnEmptyReceiverAndTellsItself) {
    Table w;
    w.receiver.OnDraggingOver(w.jug);
    EXPECT_TRUE(w.drink.IsFull());
    EXPECT_EQ(Shown(w.drink), "0 1 2") << "every stage shows: the fullest covers the others";
    EXPECT_TRUE(w.serving.IsBusy);
    EXPECT_EQ(w.served.count, 1);
    EXPECT_EQ(w.Playing("OnLiquidRefill"), 1);
    EXPECT_FALSE(w.receiver.OnDragEndedOverThis(w.jug)) << "serving never takes the container";

    // Held on over the full glass: no second pour, even after the gesture.
    for (int i = 0; i < 60; ++i) {
        w.receiver.OnDraggingOver(w.jug);
        w.t.StepFrames(1);
    }
    EXPECT_EQ(w.served.count, 1);
}

TEST(ServingReceiverTest, PoursAtMostOncePerGesture) {
    Table w;
    // Drunk down at once after every pour, so the glass is never full when the jug is over it.
    for (double elapsed = 0.0; elapsed < 2.0; elapsed += 1.0 / 60.0) {
        // Emptying the glass before each hover leaves the running gesture as the only thing that
        // can hold a pour back.
        w.drink.Clean();
        w.receiver.OnDraggingOver(w.jug);
        w.t.StepSeconds(1.0 / 60.0);
    }
    // A gesture lasts 0.8 s, so a fourth pour would be due at 2.4 s, after the loop has ended.
    EXPECT_EQ(w.served.count, 3) << "at 0, 0.8 and 1.6 s";
}

TEST(ServingReceiverTest, RefusesWhatDoesNotPourHere) {
    struct Case {
        const char* what;
        Type jugType;
        bool hasContent;
        bool pouring;
    };
    for (const Case c :
         {Case{"another kind", Type::TEAPOT, true, false}, Case{"nothing in it", Type::JUG, false, false},
          Case{"already pouring", Type::JUG, true, true}}) {
        SCOPED_TRACE(c.what);
        // A new table for each case keeps a busy jug or a filled glass from affecting the next
        // one.
        Table w;
        w.jug.InteractableType = c.jugType;
        w.serving.HasContent = c.hasContent;
        // Starts the gesture without pouring, so the glass is still empty and only the busy jug
        // can be the reason for refusal.
        if (c.pouring) w.serving.ShowServingTransition();
        w.receiver.OnDraggingOver(w.jug);
        EXPECT_FALSE(w.drink.IsFull());
        EXPECT_EQ(w.served.count, 0);
    }
    Table w;
    game::Interactable& ball = w.Toy("Ball", {-1.f, 0.25f, 0.f});
    ball.InteractableType = Type::JUG;
    w.t.StepFrames(1);
    w.receiver.OnDraggingOver(ball);
    EXPECT_FALSE(w.drink.IsFull()) << "a jug-typed thing that cannot pour";
}

TEST(ServingReceiverTest, HiddenReceiversCannotBeServed) {
    enum class Hidden { BehindClosedDoor, CoveredStorage, CoveredPile, OpenDoor };
    // OpenDoor is the counterpart that must succeed: it shows that being stored is no obstacle in
    // itself.
    for (Hidden hidden :
         {Hidden::BehindClosedDoor, Hidden::CoveredStorage, Hidden::CoveredPile, Hidden::OpenDoor}) {
        SCOPED_TRACE(static_cast<int>(hidden));
        Table w(0, hidden != Hidden::CoveredPile);
        if (hidden == Hidden::CoveredPile) {
            engine::GameObject& root = w.t.Create("Shelf");
            auto& pile = root.AddComponent<game::ReceiverCluster>();
            pile.MaxClusterMembers = 2;
            pile.IsCovered = true;
            pile.ClusterGroup = &w.t.Create("Group", &root);
            auto& member = w.glass.gameObject().AddComponent<game::InteractableCluster>();
            member.ParentCluster = &pile;
            // The component was added after the glass was built, so the reference is set by hand;
            // the storage branch does the same.
            w.glass.InteractableCluster = &member;
            pile.CollectInteractableCluster(member, true);
        } else {
            auto& storable = *w.glass.GetComponent<game::InteractableStorable>();
            w.glass.InteractableStorable = &storable;
            engine::GameObject& cupboard = w.t.Create("Cupboard");
            auto& storage = cupboard.AddComponent<game::ReceiverStorable>();
            storage.IsCovered = hidden == Hidden::CoveredStorage;
            auto& door = cupboard.AddComponent<game::Door>();
            // Each stored case has a single obstacle: the covered storage has an open door, and
            // the closed door belongs to an uncovered storage.
            door.IsDoorOpen = hidden != Hidden::BehindClosedDoor;
            // The owners are set before storing, so the glass already knows its storage and door
            // when it goes in.
            storable.SetOwners(&storage, &door);
            storable.StoreInPosition(w.glass.transform().position(), true);
        }
        w.receiver.OnDraggingOver(w.jug);
        EXPECT_EQ(w.drink.IsFull(), hidden == Hidden::OpenDoor);
    }
}

TEST(ServingReceiverTest, SecondContentReplacesTheFullStageFromThenOn) {
    Table w(2);
    w.receiver.OnDraggingOver(w.jug);
    // Content types count from 1 for the alternatives, so type 2 is found at index 1.
    const engine::GameObject* other = w.drink.AlternativeViews[1].get();
    EXPECT_EQ(w.drink.FoodViews[0].get(), other);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(w.drink.AlternativeViews[0]->activeSelf());
    w.drink.Clean();
    EXPECT_FALSE(other->activeSelf());
    // Type 0 means whatever the glass now holds as its own, so it does not bring back the original
    // first stage.
    w.drink.Refill(0);
    EXPECT_TRUE(other->activeSelf()) << "the second content is now the glass's own";
}

TEST(ServingReceiverTest, JugHeldOverTheGlassByAFingerFillsIt) {
    Table w;
    const Vector2 from = w.ScreenOf(w.jug);
    const Vector2 over = w.ScreenOf(w.receiver.transform().position());
    w.DragTo(0, from, over, 10);
    // Stops at the first fill and gives up after 40 moves, in which case the check below fails.
    // The one-pixel shift makes successive moves differ.
    for (int i = 0; i < 40 && !w.drink.IsFull(); ++i)
        w.Move(0, over + Vector2(static_cast<float>(i % 2), 0.f));
    EXPECT_TRUE(w.drink.IsFull());
    EXPECT_EQ(w.served.count, 1);
    w.Up(0, over);
    EXPECT_FALSE(w.serving.IsBusy) << "the drop ends the gesture";
    EXPECT_NEAR(glm::length(w.jug.View->transform().localPosition()), 0.f, 1e-3f);
}

}  // namespace
