/*
 * Drives the dock's handle with a simulated finger and with direct calls, and checks three
 * results: the drawer's height, the handle's squash and the sounds. The drawer rests at 0 when
 * closed and at 0.83 when open. A tap toggles it, a drag carries it along and settles on release,
 * and a handle left alone wobbles with the world's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/characters/CharacterSelectionDockSlider.h"
#include "tests/game/characters/DockWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using interaction_test::InteractionWorld;

constexpr float kEps = 1e-3f;

struct SliderWorld : InteractionWorld {
    game::CharacterSelectionDockSlider* slider = nullptr;
    engine::GameObject* drawer = nullptr;
    engine::GameObject* handle = nullptr;
    engine::GameObject* dragger = nullptr;
    // HandleScreen works from this fixed point and not from the handle's current place, so finger
    // positions stay the same wherever the drawer is.
    Vector3 handleAt{0.f, 1.f, -4.f};

    SliderWorld() {
        sounds->OpenWindow = interaction_test::Clip("OpenWindow");
        sounds->ParentalGateWrongButton = interaction_test::Clip("ParentalGateWrongButton");
        drawer = &t.Create("Drawer");
        handle = &t.Create("dockButton");
        handle->transform().SetPosition(handleAt);
        handle->AddComponent<engine::TouchCollider>().size = {1.f, 1.f};
        // The squash is read from this child object, so scaling it leaves the transform of the
        // handle, which carries the touch collider, unchanged.
        dragger = &t.Create("Dragger", handle);
        slider = &handle->AddComponent<game::CharacterSelectionDockSlider>();
        slider->dockTransform = drawer;
        slider->dragger = dragger;
        // The drawer and dragger are assigned before this first frame, so the slider never runs a
        // frame without them.
        t.StepFrames(1);
    }

    float drawerY() const { return drawer->transform().localPosition().y; }
    Vector3 draggerScale() const { return dragger->transform().localScale(); }
    /// The screen point of the handle raised by `dy` world units at its depth.
    Vector2 HandleScreen(float dy) const { return ScreenOf(handleAt + Vector3(0.f, dy, 0.f)); }
    void Tap() {
        Down(0, HandleScreen(0.f));
        Up(0, HandleScreen(0.f));
    }
    std::multiset<std::string> playing() const { return dock_test::PlayingSfx(*kit); }
    // One second is enough for an earlier sound to end, so that playing() then reports only what
    // the next action starts.
    void Quiet() { t.StepSeconds(1.0); }
};

TEST(CharacterSelectionDockSliderTest, TapOpensThenClosesWithTheirSoundsSquashAndSlide) {
    SliderWorld w;
    w.Tap();
    EXPECT_TRUE(w.slider->dockOpened);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"OpenWindow"}));
    w.t.StepSeconds(0.1);
    // Opening makes the handle wide and flat, closing makes it narrow and tall; 0.1 s after the
    // tap the squash is at its full 0.2.
    EXPECT_NEAR(w.draggerScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(w.draggerScale().y, 0.8f, 0.02f);
    w.t.StepSeconds(0.7);
    EXPECT_NEAR(w.drawerY(), 0.83f, kEps);
    w.Quiet();

    w.Tap();
    EXPECT_FALSE(w.slider->dockOpened);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"ParentalGateWrongButton"}));
    w.t.StepSeconds(0.1);
    EXPECT_NEAR(w.draggerScale().x, 0.8f, 0.02f);
    EXPECT_NEAR(w.draggerScale().y, 1.2f, 0.02f);
    w.t.StepSeconds(0.7);
    EXPECT_NEAR(w.drawerY(), 0.f, kEps);
}

TEST(CharacterSelectionDockSliderTest, OpenAndCloseDoNothingTwice) {
    SliderWorld w;
    w.slider->CloseDock(true);  // already closed: no sound
    w.t.StepFrames(1);
    EXPECT_TRUE(w.playing().empty());
    w.slider->OpenDock();
    w.Quiet();
    w.slider->OpenDock();
    w.t.StepFrames(1);
    EXPECT_TRUE(w.playing().empty());
    w.slider->CloseDock(false);  // a room change closes it silently
    w.t.StepFrames(1);
    // The flag shows that the close really happened; silence alone would also fit a call that did
    // nothing.
    EXPECT_FALSE(w.slider->dockOpened);
    EXPECT_TRUE(w.playing().empty());
}

TEST(CharacterSelectionDockSliderTest, DrawerFollowsAnUpwardDragAndOpensOnRelease) {
    SliderWorld w;
    w.DragTo(0, w.HandleScreen(0.f), w.HandleScreen(0.5f), 5);
    EXPECT_TRUE(w.slider->isDragging());
    // The drag begins on the first step, so the drawer follows the other four.
    EXPECT_NEAR(w.drawerY(), 0.4f, kEps);
    EXPECT_NEAR(w.draggerScale().x, 1.f, kEps);
    // Released at 0.4, a little under half of 0.83, the drawer still goes on to open: an upward
    // drag need not reach the middle.
    w.Up(0, w.HandleScreen(0.5f));
    EXPECT_TRUE(w.slider->dockOpened);
    w.t.StepSeconds(0.6);
    EXPECT_NEAR(w.drawerY(), 0.83f, kEps);
    EXPECT_FALSE(w.slider->isDragging());
}

TEST(CharacterSelectionDockSliderTest, PulledPastTheTopTheDrawerStaysOpenAndTheHandleStretches) {
    SliderWorld w;
    // Five steps of 0.24, the first of which only begins the drag, leave 4 * 0.24 = 0.96. The
    // excess of 0.13 goes into the handle: x is 0.87 and y is 1.065.
    w.DragTo(0, w.HandleScreen(0.f), w.HandleScreen(1.2f), 5);  // deltaY 0.96
    EXPECT_NEAR(w.drawerY(), 0.83f, kEps);
    const float s = w.draggerScale().x - 1.f;  // 0.83 - |deltaY| < 0: narrower and taller
    EXPECT_LT(s, 0.f);
    EXPECT_NEAR(s, 0.83f - 0.96f, kEps);
    EXPECT_NEAR(w.draggerScale().y, 1.f - 0.5f * s, kEps);
    w.Up(0, w.HandleScreen(1.2f));
    EXPECT_TRUE(w.slider->dockOpened);
}

TEST(CharacterSelectionDockSliderTest, OpenDrawerDraggedFarDownEndsTheDragAndClosesWithSound) {
    SliderWorld w;
    w.slider->OpenDock();
    w.t.StepSeconds(0.6);
    w.Quiet();
    // deltaY below -2 flattens the handle past 1: the drag ends at once.
    w.DragTo(0, w.HandleScreen(0.f), w.HandleScreen(-3.6f), 8);
    // Steps of 0.45 without the first give 1.8 on the fifth and 2.25 on the sixth, so the drag
    // ends there, with the finger still down and two steps to go.
    EXPECT_FALSE(w.slider->dockOpened);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"ParentalGateWrongButton"}));
    EXPECT_NEAR(w.drawerY(), 0.f, kEps);
    // The rest of the gesture moves nothing.
    w.Move(0, w.HandleScreen(0.5f));
    EXPECT_NEAR(w.drawerY(), 0.f, kEps);
    w.Up(0, w.HandleScreen(0.5f));
    EXPECT_FALSE(w.slider->dockOpened);
    w.t.StepSeconds(0.6);
    // The idle wobble is back, and its phase comes from the world's clock, not from the moment the
    // drag ended.
    EXPECT_NEAR(w.draggerScale().x, 1.f + 0.02f * std::cos(6.f * static_cast<float>(w.t.time())), 0.005f);
}

TEST(CharacterSelectionDockSliderTest, ClosedDrawerDraggedDownOnlySquashesTheHandle) {
    SliderWorld w;
    // Four counted steps of 0.12 make deltaY -0.48, far from the -2 that would end the drag.
    w.DragTo(0, w.HandleScreen(0.f), w.HandleScreen(-0.6f), 5);
    EXPECT_NEAR(w.drawerY(), 0.f, kEps);
    EXPECT_GT(w.draggerScale().x, 1.2f);
    EXPECT_LT(w.draggerScale().y, 0.9f);
    w.Up(0, w.HandleScreen(-0.6f));
    EXPECT_FALSE(w.slider->dockOpened);
    EXPECT_TRUE(w.playing().empty());
}

TEST(CharacterSelectionDockSliderTest, HandleWobblesWhileLeftAlone) {
    SliderWorld w;
    for (int i = 0; i < 3; ++i) {
        w.t.StepFrames(7);
        const float t = static_cast<float>(w.t.time());
        // x follows the cosine and y the sine, so the two are a quarter turn apart and stay
        // between 0.98 and 1.02; one round takes about 1.05 s.
        EXPECT_NEAR(w.draggerScale().x, 1.f + 0.02f * std::cos(6.f * t), 1e-3f);
        EXPECT_NEAR(w.draggerScale().y, 1.f + 0.02f * std::sin(6.f * t), 1e-3f);
    }
}

TEST(CharacterSelectionDockSliderTest, IntroductionHidesTheDrawerThenBringsItBackClosed) {
    SliderWorld w;
    w.slider->OpenDock();
    w.t.StepSeconds(0.6);
    w.slider->HideDockForIntroduction();
    EXPECT_NEAR(w.drawerY(), -0.5f, kEps);
    w.slider->ShowDockAfterIntroduction();
    // The dock counts as closed at once, although the drawer stays down at -0.5 until its delay is
    // over.
    EXPECT_FALSE(w.slider->dockOpened);
    w.t.StepSeconds(0.45);
    EXPECT_NEAR(w.drawerY(), -0.5f, kEps);  // still waiting out its delay
    w.t.StepSeconds(0.6);
    EXPECT_NEAR(w.drawerY(), 0.f, kEps);
}

}  // namespace
