// Pouring in the kitchen: the jug over the glasses, the teapot over the cup, with a simulated
// finger on the real play scene.
#include <gtest/gtest.h>

#include "game/food/InteractableEatable.h"
#include "game/food/InteractableServing.h"
#include "game/food/ServingReceiver.h"
#include "game/interaction/Door.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/ReceiverStorable.h"
#include "game/kit/SceneSound.h"
#include "game/kit/SoundKit.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"

using namespace nursery_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each test builds a Kitchen of its own, so it starts from a fresh launch standing in the kitchen.
// The order of the members matters: they are built as declared, and f is constructed from game.
struct Kitchen {
    NurseryLaunch game;
    Fingers f{game};
    // The game has to be in play before it can walk. Room 1 is the one that the paths in these
    // tests belong to.
    Kitchen() {
        game.ToPlaying();
        game.WalkTo(1);
    }
    game::InteractableEatable& Eatable(const std::string& path) {
        return *f.Thing(path).GetComponent<game::InteractableEatable>();
    }
    // The receiver is a child object of the glass or cup, not a component on it. Both lookups are
    // dereferenced unchecked, so the path must name a thing that has such a child.
    game::ServingReceiver& ReceiverOf(const std::string& path) {
        return *game.Find(path + "/ServingReceiver").GetComponent<game::ServingReceiver>();
    }
};

TEST(ServingTest, TheJugPoursOncePerGestureIntoAnEmptyGlass) {
    Kitchen k;
    game::Interactable& jug = k.f.Thing("Room1/RoomView/Food/Jug");
    game::InteractableEatable& glass = k.Eatable("Room1/RoomView/Food/Glass0");
    game::ServingReceiver& receiver = k.ReceiverOf("Room1/RoomView/Food/Glass0");
    auto& serving = *jug.GetComponent<game::InteractableServing>();
    ASSERT_TRUE(k.f.Settle(jug));
    EXPECT_FALSE(glass.IsFull()) << "glasses start empty";

    // The jug is held a little above the fingertip.
    const float lift = 0.06f * static_cast<float>(k.game.engine.context().screen().height);
    // The finger aims below the receiver by the height at which the jug is held, which brings the
    // jug itself over the glass. On a screen 1000 pixels high the lift is 60.
    const Vector2 over = k.f.ScreenOf(receiver.transform().position()) - Vector2(0.f, lift);
    // This drag leaves the finger down. The gesture lasts until the Up after the loop.
    k.f.Drag(0, k.f.ScreenOf(jug), over, 12);
    int pours = 0;
    double firstPour = -1.0;
    // Held over the glass for 2.5 s while the glass is drunk empty at once every time.
    const double end = k.game.time() + 2.5;
    // The x position swaps between 0 and 1 pixel, so each Move really changes the position. The
    // loop steps no runner itself and relies on Move to advance the game clock; otherwise it would
    // not end.
    for (int i = 0; k.game.time() < end; ++i) {
        k.f.Move(0, over + Vector2(static_cast<float>(i % 2), 0.f));
        if (glass.IsFull()) {
            ++pours;
            // A negative firstPour means nothing has been poured yet, so later pours leave the
            // first time alone.
            if (firstPour < 0.0) firstPour = k.game.time();
            EXPECT_TRUE(serving.IsBusy) << "it pours with the gesture";
            // Emptying the glass at once makes the next fill show as a new pour. Left full, it
            // would be counted again on each pass.
            glass.Clean();
        }
    }
    ASSERT_GE(firstPour, 0.0) << "the jug never poured";
    // If the first pour comes 0.3 s into the hold, 2.2 s remain. 2.2 / 0.8 is 2.75, cut to 2, and
    // with the first pour that makes 3.
    const int expected = 1 + static_cast<int>((end - firstPour) / 0.8);
    // Together with the next check this accepts the expected number or one fewer, but not one
    // more.
    EXPECT_NEAR(pours, expected, 1) << "one pour per 0.8 s gesture";
    EXPECT_LE(pours, expected);
    k.f.Up(0, over);
    EXPECT_FALSE(serving.IsBusy);
}

TEST(ServingTest, NothingIsPouredIntoTheWrongKindOrAGlassPutAwayInTheCupboard) {
    Kitchen k;
    game::Interactable& jug = k.f.Thing("Room1/RoomView/Food/Jug");
    game::Interactable& teapot = k.f.Thing("Room1/RoomView/Food/Teapot");
    game::Interactable& glassThing = k.f.Thing("Room1/RoomView/Food/Glass1");
    game::InteractableEatable& glass = *glassThing.GetComponent<game::InteractableEatable>();
    game::ServingReceiver& receiver = k.ReceiverOf("Room1/RoomView/Food/Glass1");

    // The handler is called directly, without a finger. The glass is not put away yet, so the
    // refusal comes from the kind of thing poured.
    receiver.OnDraggingOver(teapot);
    EXPECT_FALSE(glass.IsFull()) << "the glass takes the jug only";

    // Put away in the cupboard, its door shut: out of reach.
    auto& storage =
        *k.game.Find("Room1/RoomView/Cupboard/CupboardStorage").GetComponent<game::ReceiverStorable>();
    game::Door& door = *storage.OwnerDoor;
    // The event lives until the end of this statement. The door is asked right after the click, so
    // its state must change in the click itself, not at the end of a movement.
    door.OnPointerClick(*std::make_unique<engine::PointerEventData>());
    ASSERT_TRUE(door.GetIfDoorOpen());
    ASSERT_TRUE(storage.OnDragEndedOverThis(glassThing));
    ASSERT_TRUE(glassThing.InteractableStorable->IsStored());
    k.game.runner.Seconds(1.0);
    door.OnPointerClick(*std::make_unique<engine::PointerEventData>());
    ASSERT_FALSE(door.GetIfDoorOpen());
    // The jug is the right kind this time, so the refusal must come from where the glass is.
    // IsBusy is checked too, because a refused pour must not start the gesture.
    receiver.OnDraggingOver(jug);
    EXPECT_FALSE(glass.IsFull());
    EXPECT_FALSE(jug.GetComponent<game::InteractableServing>()->IsBusy);

    // The cupboard hides what it holds: open, it is still out of reach.
    k.game.runner.Seconds(1.0);
    door.OnPointerClick(*std::make_unique<engine::PointerEventData>());
    k.game.runner.Seconds(1.0);
    ASSERT_TRUE(door.GetIfDoorOpen());
    // The door is now open and the answer is the same, which shows that being stored is enough for
    // a refusal.
    receiver.OnDraggingOver(jug);
    EXPECT_FALSE(glass.IsFull());

    // Taken out, it fills.
    glassThing.InteractableStorable->ReleaseFromStoring();
    // Receiver and jug are those of the refused calls; just the storing has ended.
    receiver.OnDraggingOver(jug);
    EXPECT_TRUE(glass.IsFull());
}

TEST(ServingTest, TheTeapotFillsTheTeacupWithASoundOnlyWhenItWasNotFull) {
    Kitchen k;
    game::Interactable& teapot = k.f.Thing("Room1/RoomView/Food/Teapot");
    game::InteractableEatable& cup = k.Eatable("Room1/RoomView/Food/Teacup");
    QuobbleKit::SoundKit& kit = *k.game.manager().soundKit;
    const auto& liquid = game::SceneSound::instance()->OnLiquidRefill;
    // Counts the channels playing the refill clip at this moment, so the number drops back to zero
    // when the sound ends.
    auto pouring = [&] {
        int n = 0;
        for (const auto& channel : kit.sfxChannels)
            if (channel && channel->isPlaying() && channel->clip() == liquid) ++n;
        return n;
    };
    ASSERT_TRUE(cup.IsDrink);
    k.ReceiverOf("Room1/RoomView/Food/Teacup").OnDraggingOver(teapot);
    EXPECT_TRUE(cup.IsFull());
    EXPECT_EQ(pouring(), 1);
    // The first sound has to run out here. Otherwise the last check could not tell an old sound
    // from a new one.
    k.game.runner.Seconds(3.0);
    ASSERT_EQ(pouring(), 0);
    // Nothing has drunk the tea since the teapot filled the cup, so this refill meets a full cup.
    cup.Refill(0);  // the kitchen tap on a full cup
    EXPECT_EQ(pouring(), 0);
}

}  // namespace
