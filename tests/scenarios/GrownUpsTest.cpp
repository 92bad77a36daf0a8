// The grown-ups' side of the real game, headless, played with a finger: the gear on the title,
// the gate read and passed, the panel behind it, the language the device gives, and the back
// key at each level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Settings.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/ui/Text.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "tests/scenarios/NurseryLaunch.h"

using game::GameState;

namespace {

constexpr const char* kGear = "PlayInterface/GameTitleGroup/ParentalControlButton";
constexpr const char* kGate = "UserInterface/ParentalGate";
constexpr const char* kPanel = "UserInterface/ParentalControlLandscape";

struct Launch : nursery_test::NurseryLaunch {
    // The base constructor has already started the game when this body runs. The settings are
    // written through the pointer, so the context keeps the same AppConfig object and only its
    // contents change.
    explicit Launch(const std::string& language = "en") : NurseryLaunch(language) {
        *engine.context().Get<engine::AppConfig>() = content::GameSettings();
    }
    game::UIController& ui() { return *engine.scenes().FindFirstObjectOfType<game::UIController>(); }
    game::ParentalGate& gate() { return *ui().parentalGate; }
    /// The main camera and the one that draws held things and the dock over the room.
    std::vector<engine::Camera*> Cameras() {
        // The search starts at the main camera's own object and includes it, so the list holds
        // that camera as well as those below it.
        std::vector<engine::Camera*> out;
        engine::Camera::main(engine.context())->gameObject().GetComponentsInChildren(out);
        return out;
    }
    // The title state can come while the curtain is still shut or moving, so both are waited for.
    // A failed ASSERT leaves only this helper: the failure is recorded, and the calling test
    // carries on with its next line.
    void ToTitle() {
        ASSERT_TRUE(runner.Until([&] { return state() == GameState::GameTitle; }, 10.0));
        ASSERT_TRUE(runner.Until([&] { return !Curtain().isClosed() && !Curtain().isAnimating; }, 6.0));
        runner.Seconds(1.0);
    }
    // The key is only queued by the injection. The one frame lets the game handle it, so a caller
    // can check the state straight after.
    void BackKey() {
        engine.context().Get<engine::EventSystem>()->InjectBackKey();
        runner.Frames(1);
    }
    /// Reads the gate's instruction as a grown-up would, and taps the lock it names.
    void PassGate() {
        // The instruction is rich text, with the colour word directly after a tag's closing
        // bracket. This reads the English wording only; the Portuguese test below does its own
        // reading.
        const std::string text = gate().instructionsLabel->text;
        std::string lock;
        for (const auto& [word, name] : std::vector<std::pair<std::string, std::string>>{
                 {"pink", "PinkLock"}, {"yellow", "YellowLock"}, {"green", "GreenLock"}})
            if (text.find(">" + word + " lock ") != std::string::npos) lock = name;
        // A lock is found only by a match that contains " lock ", so past this check the search on
        // the next line cannot miss.
        ASSERT_FALSE(lock.empty()) << text;
        // " lock " is six characters long, so the character six past its start is the count: in
        // "pink lock 3" that is '3', and '3' - '0' gives 3. One digit is read, so the count must
        // stay below ten.
        const int taps = text[text.find(" lock ") + 6] - '0';
        for (int i = 0; i < taps; ++i) Tap((std::string(kGate) + "/Window/" + lock).c_str());
        // Callers check the current popup as soon as this returns, so the wait has to cover the
        // change from the gate to what lies behind it.
        runner.Seconds(0.6);
    }
    // The addresses come in the order they were opened, so comparing the whole list also checks
    // how many there were.
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (const auto& a : engine.context().Get<engine::Application>()->openedAddresses())
            out.push_back(a.address);
        return out;
    }
};

TEST(GrownUpsTest, TheGearLeadsThroughTheGateToThePanelWithEveryCameraBlurredBehind) {
    Launch game;
    game.ToTitle();
    game.TapAndSpring(kGear);
    game.runner.Seconds(0.4);
    ASSERT_EQ(game.ui().actualPopup(), &game.gate());
    // The count is settled before the loop, because a loop over an empty list would pass without
    // checking a camera.
    ASSERT_EQ(game.Cameras().size(), 2u) << "the main camera and the one on top";
    for (engine::Camera* camera : game.Cameras()) EXPECT_TRUE(camera->blurred()) << camera->gameObject().name;
    game.PassGate();
    EXPECT_EQ(game.ui().actualPopup(), game.ui().parentalControl());
    // This looks at the newest event alone, so an event logged after the gate's success would make
    // it fail.
    EXPECT_EQ(game.events().back().name, "ParentalGateSuccess");
    EXPECT_EQ(game.events().back().params.at("GateReason").AsString(), "ParentalControl");
    // Tap sends the finger to the gear's place on the screen, whatever is drawn over it. The gear
    // does not start its spring if the dimmer takes the tap, so the wait inside ends at once.
    game.TapAndSpring(kGear);  // seen through the dimmer, but the dimmer takes the tap
    EXPECT_EQ(game.ui().actualPopup(), game.ui().parentalControl());

    // Music off: the kit's music channels are muted, the panel's knob slides to the left.
    game.TapAndSpring((std::string(kPanel) + "/MusicButton").c_str());
    EXPECT_FALSE(game.manager().soundKit->GetMusicPreference());
    for (const auto& channel : game.manager().soundKit->musicChannels) EXPECT_TRUE(channel->mute);
    game.TapAndSpring((std::string(kPanel) + "/CloseButton").c_str());
    game.runner.Seconds(0.4);
    EXPECT_EQ(game.ui().actualPopup(), nullptr);
    for (engine::Camera* camera : game.Cameras()) EXPECT_TRUE(camera->blurred()) << "the title's blur stays";
}

TEST(GrownUpsTest, DevicesInOtherLanguagesReadTheGateInEnglishAndPortugueseContactGetsBr) {
    for (const char* language : {"fr", "de"}) {
        Launch game(language);
        game.ToTitle();
        game.TapAndSpring(kGear);
        // A backward search from position 0 can match only at the very start, so this asks whether
        // the text begins with "Tap the ".
        EXPECT_EQ(game.gate().instructionsLabel->text.rfind("Tap the ", 0), 0u)
            << language << ": " << game.gate().instructionsLabel->text;
    }
    Launch game("pt");
    game.ToTitle();
    game.TapAndSpring(kGear);
    EXPECT_EQ(game.gate().instructionsLabel->text.rfind("Toque o cadeado ", 0), 0u);
    // The grown-up of a Portuguese device reads the words of the lock's colour.
    const std::string text = game.gate().instructionsLabel->text;
    // A text with neither pink nor yellow is taken to name the green lock. A wrong choice shows at
    // the popup assertion below, which prints the instruction.
    const std::string lock = text.find(">rosa ") != std::string::npos      ? "PinkLock"
                             : text.find(">amarelo ") != std::string::npos ? "YellowLock"
                                                                           : "GreenLock";
    // The digit, the space and "vezes" make seven characters, so in "3 vezes</color>" stepping
    // back seven from the tag lands on '3'. This relies on a single digit, the plural word and the
    // count standing in the first coloured stretch.
    const int taps = text[text.find("</color>") - 7] - '0';  // "... N vezes</color>"
    for (int i = 0; i < taps; ++i) game.Tap((std::string(kGate) + "/Window/" + lock).c_str());
    game.runner.Seconds(0.6);
    ASSERT_EQ(game.ui().actualPopup(), game.ui().parentalControl()) << text;
    game.TapAndSpring((std::string(kPanel) + "/ContactButton").c_str());
    // The device reports "pt" while the address carries "br". Comparing with a list of one also
    // proves that the button opened a single page.
    EXPECT_EQ(game.Opened(), std::vector<std::string>{"https://www.quobble.example/support?lang=br"});
}

TEST(GrownUpsTest, TheBackKeyInPlayReturnsToTheTitleAndThereAsksWhetherToQuit) {
    Launch game;
    game.ToPlaying();
    game.BackKey();
    EXPECT_EQ(game.state(), GameState::GameTitle);
    EXPECT_EQ(game.ui().actualPopup(), nullptr);
    game.runner.Seconds(0.5);
    game.BackKey();
    // The popup is compared by address, so it must be this very window and not another with the
    // same words.
    game::InfoWindow& question = *game.ui().infoTextWindow;
    ASSERT_EQ(game.ui().actualPopup(), &question);
    EXPECT_EQ(question.titleLabel->text, "Leaving so soon?");
    EXPECT_EQ(question.neutralButtonLabel->text, "No");
    EXPECT_EQ(question.positiveButtonLabel->text, "Yes");
    game.runner.Seconds(0.4);
    // The object is looked up and measured at each call, so the result is where it stands at that
    // moment; hence the wait before the first use.
    const auto centre = [&](const char* path) {
        return game.Find(path).GetComponent<engine::RectTransform>()->screenCenter();
    };
    // Screen y grows upwards, so a smaller value is lower. The buttons' centre must lie more than
    // 60 pixels under that of the question.
    EXPECT_LT(centre("UserInterface/InfoWindow/NeutralButton").y,
              centre("UserInterface/InfoWindow/Info").y - 60.f)
        << "the buttons stay below the question";
    EXPECT_NEAR(centre("UserInterface/InfoWindow/NeutralButton").y,
                centre("UserInterface/InfoWindow/PositiveButton").y, 0.5f);
    game.TapAndSpring("UserInterface/InfoWindow/NeutralButton");
    EXPECT_EQ(game.ui().actualPopup(), nullptr);
    // Answering No has to close the question and nothing more: no quit is requested and the title
    // stays.
    EXPECT_FALSE(game.engine.context().Get<engine::Application>()->quitRequested());
    EXPECT_EQ(game.state(), GameState::GameTitle);
}

}  // namespace
