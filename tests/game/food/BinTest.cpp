/*
 * These tests drive the bin through a small food room, mostly by calling its drag handlers
 * directly and once by moving a simulated finger. They step time to watch the lid's tweens, then
 * check what the bin accepts, the smoke and its sound, and how a thrown object shrinks away and
 * returns. Whether an object may go in depends on its components: the peel carries
 * InteractableDisposable, the lemon is food without it, and the ball is a plain toy. Frames are
 * stepped after building and before the first drag, so that the objects are set up when the bin
 * meets them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/food/FoodWorld.h"

using namespace food_test;

namespace {

// For values that should be reached exactly; objects that pop back are compared with a looser
// 0.05.
constexpr float kEps = 1e-3f;

TEST(BinTest, LidOpensOnlyForWhatMayGoInAndClosesWhenItLeaves) {
    FoodWorld w;
    game::Bin& bin = w.MakeBin({2.f, 0.8f, 0.f});
    game::Interactable& peel = w.Toy("Peel", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableDisposable>();
    });
    // Food that is not thrown away keeps out.
    game::Interactable& ball = w.Food("Lemon", {-1.f, 0.25f, 0.f});
    w.t.StepFrames(2);
    engine::Transform& lid = bin.BinTopView->transform();

    bin.OnDraggingOver(ball);
    w.t.StepSeconds(0.5);
    EXPECT_FALSE(bin.isGarbageBinOpen);
    // 0.45 is the closed height MakeBin gives the lid.
    EXPECT_NEAR(lid.localPosition().y, 0.45f, kEps);

    bin.OnDraggingOver(peel);
    bin.OnDraggingOver(peel);  // every frame of the hover: the lid is not restarted
    EXPECT_TRUE(bin.isGarbageBinOpen);
    w.t.StepSeconds(0.2);
    // OutExpo has covered 1 - 2^-5, about 97 percent, at half time, so z is near 0.29 of its final
    // 0.3. Even speed would give only 0.15 and fail here.
    EXPECT_GT(lid.localPosition().z, 0.2f) << "OutExpo: most of the way at half time";
    w.t.StepSeconds(0.25);
    EXPECT_NEAR(glm::distance(lid.localPosition(), bin.BinTopPositionOpen), 0.f, kEps);
    // The open angle is set as -80 and reads back as 280, the same turn.
    EXPECT_NEAR(lid.localEulerAngles().x, 280.f, 0.05f);

    bin.OnDragExit(ball);
    EXPECT_TRUE(bin.isGarbageBinOpen) << "a thing that cannot be thrown away does not close it";
    bin.OnDragExit(peel);
    EXPECT_FALSE(bin.isGarbageBinOpen);
    w.t.StepSeconds(0.35);
    EXPECT_NEAR(glm::distance(lid.localPosition(), bin.BinTopPositionClosed), 0.f, kEps);
    // A quaternion and its negative are the same rotation, so the dot product with the identity
    // may be 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::fabs(glm::dot(lid.localRotation(), engine::Quaternion(1.f, 0.f, 0.f, 0.f))), 1.f, kEps);
}

TEST(BinTest, ReversingMidOpeningKillsTheOpeningTweens) {
    FoodWorld w;
    game::Bin& bin = w.MakeBin({2.f, 0.8f, 0.f});
    w.t.StepFrames(1);
    bin.OpenBin();
    // Short enough to leave the lid on its way up when the closing starts.
    w.t.StepSeconds(0.1);
    bin.CloseBin();
    // Longer than either movement, so an opening tween still alive would have had time to carry
    // the lid to the open position.
    w.t.StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(bin.BinTopView->transform().localPosition(), bin.BinTopPositionClosed), 0.f,
                kEps)
        << "the opening did not finish over the closing";
}

TEST(BinTest, ThrowingAwayTakesDisposablesAndToysButNotOtherFoodWithSmokeAboveTheBin) {
    FoodWorld w;
    game::Bin& bin = w.MakeBin({2.f, 0.8f, 0.f});
    game::Interactable& ball = w.Food("Lemon", {-1.f, 0.25f, 0.f});
    game::Interactable& toy = w.Toy("Ball", {-2.f, 0.25f, 0.f});
    game::Interactable& peel = w.Toy("Peel", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableDisposable>();
    });
    w.t.StepFrames(2);

    // A refusal must leave no trace: no sound and no smoke.
    EXPECT_FALSE(bin.OnDragEndedOverThis(ball));
    EXPECT_EQ(w.Playing("OnSmoke"), 0);
    EXPECT_EQ(w.effects->numDust, 0);

    // Opened first, so that finding it closed after the throw shows that the throw closed it.
    bin.OpenBin();
    EXPECT_TRUE(bin.OnDragEndedOverThis(peel));
    EXPECT_FALSE(bin.isGarbageBinOpen);
    EXPECT_EQ(w.Playing("OnSmoke"), 1);
    EXPECT_TRUE(peel.GetBusy()) << "shrinking away";
    ASSERT_EQ(w.effects->numDust, 1);
    const Vector3 screen = w.camera->WorldToScreenPoint(bin.transform().position());
    // The smoke belongs 100 pixels above the bin on the screen. The bin's screen depth is kept, so
    // the point converts back to the world at the same distance.
    const Vector3 expected = w.effects->CalculateWorldPosition({screen.x, screen.y + 100.f, screen.z});
    // The first throw takes the first puff of the pool.
    const engine::GameObject& puff = w.effects->DustParticles->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(puff.activeSelf());
    EXPECT_NEAR(glm::distance(puff.transform().position(), expected), 0.f, kEps);

    // A toy goes too, and pops back at its place.
    EXPECT_TRUE(bin.OnDragEndedOverThis(toy));
    EXPECT_EQ(w.effects->numDust, 2);
    EXPECT_TRUE(toy.GetBusy()) << "shrinking away";
    // Busy ends when the toy has come back, so its position is read only after that.
    ASSERT_TRUE(w.t.StepUntil([&] { return !toy.GetBusy(); }, 1.5));
    EXPECT_NEAR(glm::distance(toy.transform().position(), Vector3(-2.f, 0.25f, 0.f)), 0.f, 0.05f);
}

TEST(BinTest, ObjectLetGoOverTheBinByAFingerVanishesAndComesBackAtItsStart) {
    FoodWorld w;
    game::Bin& bin = w.MakeBin({1.5f, 1.f, 0.f});
    const Vector3 start{-1.f, 0.25f, 0.f};
    game::Interactable& peel = w.Toy("Peel", start, {}, [](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableDisposable>();
    });
    w.t.StepFrames(3);
    const Vector2 from = w.ScreenOf(peel);
    // The bin's box is 1.6 high around y 1, from 0.2 to 1.8, so a point at 1.2 lies inside it.
    const Vector2 over = w.ScreenOf(Vector3(1.5f, 1.2f, 0.f));
    w.DragTo(0, from, over, 10);
    // Receivers are looked for as the finger moves: it trembles a little over the bin.
    for (int i = 0; i < 40; ++i) w.Move(0, over + Vector2(static_cast<float>(i % 2), 0.f));
    EXPECT_TRUE(bin.isGarbageBinOpen);
    w.Up(0, over);
    EXPECT_FALSE(bin.isGarbageBinOpen);
    EXPECT_EQ(w.Playing("OnSmoke"), 1);
    ASSERT_TRUE(w.t.StepUntil([&] { return !peel.GetBusy(); }, 3.0));
    EXPECT_NEAR(glm::distance(peel.transform().position(), start), 0.f, 0.05f);
    // The throw shrinks the view, so the full scale has to be restored too.
    EXPECT_NEAR(peel.View->transform().localScale().x, 1.f, kEps);
    EXPECT_TRUE(peel.gameObject().activeSelf());
}

TEST(BinTest, MissingLidOrEffectsAreReportedWithoutStoppingTheThrow) {
    FoodWorld w;
    game::Bin& bin = w.MakeBin({2.f, 0.8f, 0.f});
    bin.BinTopView = nullptr;
    // With its object inactive the effects controller is not found, which is what makes the error
    // expected below.
    w.effects->gameObject().SetActive(false);
    game::Interactable& peel = w.Toy("Peel", {0.f, 0.25f, 0.f}, {}, [](game::Interactable& i) {
        i.gameObject().AddComponent<game::InteractableDisposable>();
    });
    w.t.StepFrames(2);
    // Capture starts after the setup frames, so only what the bin logs from here on is counted.
    engine::ScopedLogCapture log;
    bin.OpenBin();
    EXPECT_TRUE(bin.OnDragEndedOverThis(peel));
    EXPECT_TRUE(log.Contains("EffectsController", engine::LogLevel::Error));
    EXPECT_TRUE(peel.GetBusy());
    EXPECT_FALSE(bin.isGarbageBinOpen);
}

}  // namespace
