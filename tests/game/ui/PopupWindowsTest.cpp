/*
 * Drives the information window and the loading window by calling their own methods, with no
 * simulated finger. MakeInfoWindow builds the labels and buttons inside a PopupWorld, wires them
 * into the window's fields and hands back pointers, so that a test can read texts and positions
 * after Show. Both windows are switched off before they are first shown. Results are read from the
 * controller's top popup, the sounds still playing and the transforms after stepped frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/PopupWorld.h"

using popup_test::PopupWorld;

namespace {

// The pointers own nothing: the objects live in the PopupWorld given to MakeInfoWindow, so they
// are usable only while that world exists.
struct InfoParts {
    game::InfoWindow* window;
    engine::Text *title, *info, *neutralLabel, *positiveLabel;
    engine::Button *neutral, *positive;
};

InfoParts MakeInfoWindow(PopupWorld& w) {
    auto* window = w.MakeWindow<game::InfoWindow>(*w.manager->userInterface, "InfoWindow");
    InfoParts p{window, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    p.title = &w.t.Create("Title", &window->gameObject()).AddComponent<engine::Text>();
    p.info = &w.t.Create("Info", &window->gameObject()).AddComponent<engine::Text>();
    p.neutral = &w.t.Create("Neutral", &window->gameObject()).AddComponent<engine::Button>();
    // The off-centre x of 50 lets a test see that Show moves the button. The two buttons also
    // differ in y, -120 and -130, which shows that each keeps its own height.
    p.neutral->transform().SetLocalPosition({50.f, -120.f, 0.f});
    p.neutralLabel = &w.t.Create("Label", &p.neutral->gameObject()).AddComponent<engine::Text>();
    p.positive = &w.t.Create("Positive", &window->gameObject()).AddComponent<engine::Button>();
    p.positive->transform().SetLocalPosition({0.f, -130.f, 0.f});
    p.positiveLabel = &w.t.Create("Label", &p.positive->gameObject()).AddComponent<engine::Text>();
    window->titleLabel = p.title;
    window->infoLabel = p.info;
    window->neutralButton = p.neutral;
    window->neutralButtonLabel = p.neutralLabel;
    window->positiveButton = p.positive;
    window->positiveButtonLabel = p.positiveLabel;
    // The world has already run its first frame, so the window is hidden by hand to make Show
    // start from a closed state.
    window->gameObject().SetActive(false);
    return p;
}

TEST(InfoWindowTest, OneCentredOkButtonWithoutButtonTexts) {
    PopupWorld w;
    InfoParts p = MakeInfoWindow(w);
    p.window->Show("Title", "Info", "", nullptr, "", nullptr);
    EXPECT_EQ(w.ui->actualPopup(), p.window);
    EXPECT_EQ(p.title->text, "Title");
    EXPECT_EQ(p.info->text, "Info");
    EXPECT_TRUE(p.neutral->gameObject().activeSelf());
    EXPECT_FALSE(p.positive->gameObject().activeSelf());
    EXPECT_EQ(p.neutralLabel->text, "OK");
    // Alone, the button goes from x 50 to the centre, and y stays at -120.
    EXPECT_EQ(p.neutral->transform().localPosition(), engine::Vector3(0.f, -120.f, 0.f));
}

TEST(InfoWindowTest, TwoButtonsSideBySideEachRunningItsActionOnce) {
    PopupWorld w;
    InfoParts p = MakeInfoWindow(w);
    int no = 0, yes = 0;
    p.window->Show(
        "Exit", "Sure?", "", [&] { ++no; }, "Yes", [&] { ++yes; });
    EXPECT_TRUE(p.positive->gameObject().activeSelf());
    EXPECT_EQ(p.neutralLabel->text, "") << "the left text is kept as given beside a right button";
    EXPECT_EQ(p.positiveLabel->text, "Yes");
    EXPECT_FLOAT_EQ(p.neutral->transform().localPosition().x, -216.f);
    EXPECT_FLOAT_EQ(p.positive->transform().localPosition().x, 216.f);
    EXPECT_FLOAT_EQ(p.positive->transform().localPosition().y, -130.f);

    // The first tap closes the window, so the repeated tap and the tap on the other button must
    // both be ignored: one action, one closing sound.
    p.window->OnPositiveButtonTap();
    p.window->OnPositiveButtonTap();
    p.window->OnNeutralButtonTap();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0) << "the window closed with the first tap";
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_EQ(w.CloseSounds(), 1);
}

TEST(LoadingWindowTest, GearsTurnThreeDegreesAFrameWhileLoading) {
    PopupWorld w;
    auto* window = w.MakeWindow<game::LoadingWindow>(*w.manager->userInterface, "LoadingWindow");
    engine::Image* gears[3];
    for (int i = 0; i < 3; ++i)
        gears[i] = &w.t.Create("Gear", &window->gameObject()).AddComponent<engine::Image>();
    window->gear1 = gears[0];
    window->gear2 = gears[1];
    window->gear3 = gears[2];
    window->background = w.dimmer;
    window->gameObject().SetActive(false);

    window->Show();
    EXPECT_TRUE(window->isLoading());
    EXPECT_EQ(w.OpenSounds(), 0) << "no sound";
    w.t.StepFrames(10);
    // Ten frames at 3 degrees make 30. The middle gear turns the other way, and its -30 reads back
    // as 330.
    EXPECT_NEAR(gears[0]->transform().localEulerAngles().z, 30.f, 0.01);
    EXPECT_NEAR(gears[1]->transform().localEulerAngles().z, 330.f, 0.01);
    EXPECT_NEAR(gears[2]->transform().localEulerAngles().z, 30.f, 0.01);
    window->Close();
    EXPECT_FALSE(window->isLoading());
    EXPECT_EQ(w.CloseSounds(), 0);
    // Taken after Close: a gear still turning would be 15 degrees further on after the five
    // frames.
    const float z = gears[0]->transform().localEulerAngles().z;
    w.t.StepFrames(5);
    EXPECT_FLOAT_EQ(gears[0]->transform().localEulerAngles().z, z);
}

}  // namespace
