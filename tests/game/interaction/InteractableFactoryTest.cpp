/*
 * Follows a thing from MakeInteractable to WakeInteractable. It is made inactive, which leaves
 * time to alter its references, and waking switches it on only when they are complete. One test
 * wakes an intact thing and drags it; the other cuts references before waking and expects an error
 * text and a thing that stays inactive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableFactory.h"
#include "tests/game/interaction/InteractionWorld.h"

namespace {

using interaction_test::InteractionWorld;

TEST(InteractableFactory, AMadeThingIsWiredAndDraggable) {
    InteractionWorld w;
    game::InteractableParts parts;
    parts.name = "Cup";
    parts.localPosition = {0.f, 0.3f, 0.f};
    game::Interactable& cup = game::MakeInteractable(w.t.scene(), nullptr, parts);
    EXPECT_FALSE(cup.gameObject().activeSelf());
    EXPECT_EQ(game::MissingWires(cup), "");
    ASSERT_EQ(game::WakeInteractable(cup), "");
    EXPECT_EQ(cup.DragAndDrop.get(),
              cup.TouchCollider->gameObject().GetComponent<game::InteractableDragAndDrop>());
    EXPECT_EQ(cup.BetweenInteractablesCollider->gameObject().layer(), game::layers::kBetweenThings);

    const engine::Vector2 from = w.ScreenOf(cup);
    // The path is about 126 screen units long, far past the world's drag threshold of 10, and the
    // finger is not lifted, so the drag is still running at the checks.
    w.DragTo(0, from, from + engine::Vector2(120.f, 40.f), 12);
    EXPECT_TRUE(cup.DragAndDrop->IsDragging);
    EXPECT_EQ(cup.View->layer(), game::layers::kOnTop);
}

TEST(InteractableFactory, AMissingWireKeepsTheThingAsleepAndNamesItsPath) {
    struct Case {
        const char* cut;
        std::function<void(game::Interactable&)> apply;
    };
    // Two references cut together must appear in one message, joined by a comma.
    const Case cases[] = {
        {"View", [](game::Interactable& i) { i.View = nullptr; }},
        {"Rigidbody, SurfaceCollider",
         [](game::Interactable& i) {
             i.Rigidbody = nullptr;
             i.SurfaceCollider = nullptr;
         }},
        {"BetweenInteractablesTrigger",
         [](game::Interactable& i) { i.BetweenInteractablesTrigger = nullptr; }},
        {"InteractableDragAndDrop.Interactable",
         [](game::Interactable& i) {
             i.TouchCollider->gameObject().GetComponent<game::InteractableDragAndDrop>()->Interactable =
                 nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        InteractionWorld w;
        engine::GameObject& shelf = w.t.Create("Shelf");
        game::InteractableParts parts;
        parts.name = "Jar";
        game::Interactable& jar = game::MakeInteractable(w.t.scene(), &shelf, parts);
        c.apply(jar);
        // The path runs from the parent to the thing, so Jar under Shelf without a View gives
        // "Shelf/Jar: cannot wire View".
        EXPECT_EQ(game::WakeInteractable(jar), std::string("Shelf/Jar: cannot wire ") + c.cut);
        EXPECT_FALSE(jar.gameObject().activeSelf());
    }
}

}  // namespace
