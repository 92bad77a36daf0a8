/*
 * Checks what disposing of an interactable leads to: return to its pile, a respawn at its start,
 * or removal. The first test builds a fresh world for each outcome, moves the object off its
 * start, calls Dispose and reads the result after two simulated seconds. The second calls Dispose
 * before any frame has run.
 */
#include <gtest/gtest.h>

#include "game/food/IDisposeEvents.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/ReceiverCluster.h"
#include "tests/game/food/FoodWorld.h"

using namespace food_test;

namespace {

class CountDisposals : public engine::Component, public game::IDisposeEvents {
public:
    int count = 0;
    void OnDispose() override { ++count; }
};

TEST(InteractableDisposableTest, ThrownAwayItGoesBackToItsPileRespawnsOrIsGone) {
    enum class Way { Pile, Respawn, Gone };
    for (Way way : {Way::Pile, Way::Respawn, Way::Gone}) {
        SCOPED_TRACE(static_cast<int>(way));
        FoodWorld w;
        game::ReceiverCluster* pile = nullptr;
        engine::GameObject* group = nullptr;
        if (way == Way::Pile) {
            engine::GameObject& root = w.t.Create("Biscuits");
            root.SetLayer(kReceiverLayer);
            root.transform().SetPosition({-2.f, 0.f, 0.f});
            pile = &root.AddComponent<game::ReceiverCluster>();
            pile->MaxClusterMembers = 3;
            pile->FirstMemberLocalPosition = {0.f, 0.25f, 0.f};
            group = &w.t.Create("Group", &root);
            pile->ClusterGroup = group;
        }
        const Vector3 start{1.f, 0.25f, 0.f};
        CountDisposals* events = nullptr;
        game::Interactable& biscuit = w.Toy("Biscuit", start, {}, [&](game::Interactable& i) {
            if (pile) i.gameObject().AddComponent<game::InteractableCluster>().ParentCluster = pile;
            // Also true in the pile case, so that case shows the pile winning over the respawn.
            i.gameObject().AddComponent<game::InteractableDisposable>().RespawnAfterDispose =
                way != Way::Gone;
            events = &i.gameObject().AddComponent<CountDisposals>();
        });
        w.t.StepFrames(2);
        // Moved away first; otherwise the respawn check on the start position would pass even if
        // nothing had happened.
        biscuit.transform().SetPosition({0.f, 1.5f, 0.f});

        biscuit.GetComponent<game::InteractableDisposable>()->Dispose();
        // Read before time advances, so the notification has to come from within Dispose itself.
        EXPECT_EQ(events->count, 1) << "told once, whichever way it went";
        w.t.StepSeconds(2.0);
        switch (way) {
            case Way::Pile:
                EXPECT_TRUE(biscuit.InteractableCluster->IsInCluster());
                EXPECT_EQ(&biscuit.transform().parent()->gameObject(), group);
                EXPECT_EQ(pile->actualClusterMembers, 1);
                break;
            case Way::Respawn:
                EXPECT_TRUE(biscuit.gameObject().activeSelf());
                EXPECT_FALSE(biscuit.GetBusy());
                EXPECT_NEAR(glm::distance(biscuit.transform().position(), start), 0.f, 0.05f);
                break;
            case Way::Gone:
                EXPECT_FALSE(biscuit.gameObject().activeSelf());
                // A removed object stays busy as well as inactive, whereas a respawn has to clear
                // the busy flag.
                EXPECT_TRUE(biscuit.GetBusy());
                break;
        }
    }
}

TEST(InteractableDisposableTest, DisposedBeforeItStartedStillFindsItsParts) {
    FoodWorld w;
    game::Interactable& peel = w.Toy("Peel", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableDisposable>().RespawnAfterDispose = false;
    });
    // No frame is stepped after creation, so Dispose cannot count on start-up work having been
    // done, and the object must be inactive as soon as the call returns.
    peel.GetComponent<game::InteractableDisposable>()->Dispose();
    EXPECT_FALSE(peel.gameObject().activeSelf());
}

}  // namespace
