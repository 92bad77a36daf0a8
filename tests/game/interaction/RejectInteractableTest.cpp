/*
 * Offers one toy of each kind to a rejecting receiver and reads the toy's velocity afterwards. A
 * type missing from AllowedTypes is taken and pushed away; a listed type is not taken and keeps
 * still.
 */
#include <gtest/gtest.h>

#include "game/interaction/RejectInteractable.h"
#include "tests/game/interaction/InteractionWorld.h"

using namespace interaction_test;

namespace {

TEST(RejectInteractableTest, ThrowsBackWhatItDoesNotAllowAndLetsTheOthersPass) {
    struct Case {
        game::InteractableType type;
        bool taken;
    };
    for (const Case c :
         {Case{game::InteractableType::GENERIC, true}, Case{game::InteractableType::BATH_TOY, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        InteractionWorld w;
        // Starting at x 3 makes a push toward the middle show as negative x velocity.
        game::Interactable& toy = w.Toy("Toy", {3.f, 1.f, 0.f}, {}, [&](game::Interactable& i) {
            i.InteractableType = c.type;
            // With gravity on, the y velocity would not stay 0 and could not prove the
            // multiplier's effect.
            i.Rigidbody->SetUseGravity(false);
        });
        engine::GameObject& bowl = w.t.Create("Toilet");
        auto& reject = bowl.AddComponent<game::RejectInteractable>();
        reject.AllowedTypes = {game::InteractableType::BATH_TOY};
        reject.RejectionMultiplier = {1.f, 0.f, 1.f};
        reject.RejectionForce = 50.f;
        w.t.StepFrames(2);

        EXPECT_EQ(reject.OnDragEndedOverThis(toy), c.taken);
        w.t.StepFrames(2);
        if (c.taken) {
            EXPECT_LT(toy.Rigidbody->velocity().x, -0.5f) << "pushed back toward the middle of its room";
            EXPECT_NEAR(toy.Rigidbody->velocity().y, 0.f, 1e-4f) << "no push where the multiplier is 0";
        } else {
            EXPECT_NEAR(toy.Rigidbody->velocity().x, 0.f, 1e-4f);
        }
    }
}

}  // namespace
