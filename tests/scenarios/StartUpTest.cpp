// The game from launch to the first title, headless, on the real main scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/LogoIntro.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/UIController.h"

using game::GameState;

namespace {

// A data folder that lasts for one test. The process id and a running number make up its name, so
// the second folder of process 4321 ends in 4321-2 and test processes running side by side stay
// apart. Declare it before the launches that use it, so that it is destroyed after them.
class TempFolder {
public:
    TempFolder() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("snugrow-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failure instead of throwing out of the
        // destructor. A folder that cannot be deleted is simply left behind.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// One launch of the game.
struct Launch {
    // The engine must be declared before the runner, which is constructed from it.
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};

    // Static because it is called in the initialiser list, before the engine member exists.
    static engine::EngineOptions Options(const std::string& dataDir, const std::string& language) {
        engine::EngineOptions o;
        o.platform.dataDir = dataDir;
        o.platform.language = language;
        return o;
    }
    // With start false the engine is built but no scene is started, so a test can register and
    // queue scenes itself first.
    explicit Launch(const std::string& dataDir = {}, bool start = true, const std::string& language = "en")
        : engine(Options(dataDir, language)) {
        // The index is static and survives from one Launch to the next in the same process. It has
        // to be reset before the game starts, or the curtain would go on from the colour of the
        // previous test.
        game::QuobbleCurtain::colorIndex = 0;  // a new run of the game
        if (start) content::StartGame(engine);
    }

    game::GameManager* manager() { return engine.scenes().FindFirstObjectOfType<game::GameManager>(); }
    game::UIController* ui() { return engine.scenes().FindFirstObjectOfType<game::UIController>(); }
    // Goes through ui() unchecked, so the UIController must already be in a loaded scene.
    game::QuobbleCurtain* curtain() { return ui()->curtain.get(); }
    engine::Preferences& prefs() { return *engine.context().Get<engine::Preferences>(); }
    double time() const { return engine.clock().time(); }
    // Can be null while the scene has not begun to load, so the tests check it before asking
    // whether it is loaded.
    engine::Scene* play() { return engine.scenes().GetSceneByName(content::kPlayScene); }
    bool AtTitle() { return manager()->gameState() == GameState::GameTitle; }
};

// The play scene is seen twice: present but not activated while the logo runs, then loaded soon
// after the title has come.
TEST(StartUpTest, TitleComesWhenTheLogoHasEndedAndReleasesThePlaySceneThen) {
    Launch game;
    ASSERT_NE(game.manager(), nullptr);
    game.runner.Seconds(1.0);
    EXPECT_EQ(game.manager()->gameState(), GameState::Intro);
    ASSERT_NE(game.play(), nullptr) << "loading behind the logo";
    EXPECT_FALSE(game.play()->isLoaded()) << "held back";
    EXPECT_TRUE(game.curtain()->isClosed());

    ASSERT_TRUE(game.runner.Until([&] { return game.AtTitle(); }, 10.0));
    // The title may not come before the logo has ended; 1e-6 forgives rounding in the summed frame
    // times. For a logo of 3 s the accepted span runs from 3.2 to 3.3 s.
    EXPECT_GE(game.time(), 0.2 + content::kLogoSeconds - 1e-6);
    EXPECT_LE(game.time(), 0.2 + content::kLogoSeconds + 0.1);
    // Release does not activate the scene on the spot, so it is given two frames.
    game.runner.Frames(2);
    EXPECT_TRUE(game.play()->isLoaded());
}

TEST(StartUpTest, TitleWaitsForTheLogoEvenWhenThePlaySceneIsLate) {
    // Started by hand, because the blocking load has to be queued before the main scene starts.
    Launch game({}, false);
    content::RegisterScenes(game.engine);
    // A load queued ahead of the play scene holds it back until long after the logo.
    game.engine.scenes().Register("Blocker", [](engine::Scene&) {});
    auto blocker = game.engine.scenes().LoadSceneAsync("Blocker");
    // A load that may not activate stays unfinished and keeps the play scene behind it waiting.
    blocker->allowSceneActivation = false;
    game.engine.scenes().LoadScene(content::kMainScene);

    ASSERT_TRUE(game.runner.Until([&] { return game.AtTitle(); }, 10.0));
    EXPECT_GE(game.time(), 0.2 + content::kLogoSeconds - 1e-6);
    game.runner.Seconds(1.0);
    // The late scene may be missing altogether or present and not loaded. Both count as held back.
    EXPECT_TRUE(!game.play() || !game.play()->isLoaded());
    blocker->allowSceneActivation = true;
    game.runner.Frames(2);
    ASSERT_NE(game.play(), nullptr);
    EXPECT_TRUE(game.play()->isLoaded()) << "released at the title, it activates as soon as it can";
}

TEST(StartUpTest, FirstTitleBlursAndTheCurtainOpensTwoSecondsLaterInColourZero) {
    Launch game;
    ASSERT_TRUE(game.runner.Until([&] { return game.AtTitle(); }, 10.0));
    // Taken before the extra frames, so the waits below are measured from the title itself.
    const double title = game.time();
    game.runner.Frames(3);
    EXPECT_EQ(game.ui()->showingBlurCount, 1);
    engine::Camera* camera = engine::Camera::main(game.engine.context());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->blurred());
    EXPECT_EQ(game::QuobbleCurtain::colorIndex, 0);

    // 1.95 s lies just before the two second mark, when the curtain must still be closed. By 2.7 s
    // it has had 0.7 s to open and come to rest.
    game.runner.Until([&] { return game.time() >= title + 1.95; }, 5.0);
    EXPECT_TRUE(game.curtain()->isClosed()) << "asked 1 s after the title, it waits 1 s more";
    game.runner.Until([&] { return game.time() >= title + 2.7; }, 5.0);
    EXPECT_FALSE(game.curtain()->isClosed());
    EXPECT_FALSE(game.curtain()->isAnimating);

    // The next closing takes colour 1.
    game.curtain()->Show(nullptr);
    // No frame runs after Show, so the index must move on when the closing starts, not when it
    // ends.
    EXPECT_EQ(game::QuobbleCurtain::colorIndex, 1);
}

TEST(StartUpTest, ApplicationSessionsCountsLaunchesWithTheSameDataFolder) {
    TempFolder folder;
    // Each launch is destroyed at the end of its pass, before the next one opens the same folder.
    // The stored count must then equal the launch number, 1 and 2.
    for (int launch = 1; launch <= 2; ++launch) {
        Launch game(folder.path());
        game.runner.Seconds(6.0);
        EXPECT_EQ(game.manager()->gameState(), GameState::GameTitle);
        EXPECT_FALSE(game.curtain()->isClosed());
        EXPECT_EQ(game.prefs().GetInt(game::UIController::kApplicationSessions), launch);
    }
    // A launch without that folder counts from 1 again, so the count belongs to the folder and not
    // to the process.
    Launch elsewhere;
    elsewhere.runner.Seconds(6.0);
    EXPECT_EQ(elsewhere.prefs().GetInt(game::UIController::kApplicationSessions), 1);
}

TEST(StartUpTest, FirstLaunchOnACatalanDeviceSpeaksSpanishAndRemembersIt) {
    TempFolder folder;
    {
        // The inner block ends this launch before the second one reads the same folder.
        Launch game(folder.path(), true, "ca");
        game.runner.Frames(2);
        EXPECT_EQ(game.prefs().GetString(QuobbleKit::LanguageKit::kLanguagePreference), "Spanish");
        // Labels refresh when their window opens.
        game.ui()->loadingWindow->Show();
        game.runner.Frames(1);
        engine::GameObject* label = game.engine.scenes().Find("UserInterface/LoadingWindow/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Cargando...");
    }
    // The device now reports a different language, so Spanish can be traced to the stored choice.
    Launch again(folder.path(), true, "pt");
    again.runner.Frames(2);
    EXPECT_EQ(again.manager()->languageKit->GetLanguage(), QuobbleKit::SupportedLanguage::Spanish)
        << "the stored choice wins over the device";
}

TEST(StartUpTest, StartPopupCycleWalksItsStepsOnEvenLaunches) {
    TempFolder folder;
    // After launches 1..7 (counts 0..6): nothing on the first two, then a step on each even count.
    const int expectedStep[] = {0, 0, 1, 1, 2, 2, 0};
    for (int launch = 0; launch < 7; ++launch) {
        // A new game on each pass carries the step over through the folder alone, as a real
        // restart would.
        Launch game(folder.path());
        game.runner.Seconds(6.0);
        EXPECT_EQ(game.prefs().GetInt(game::UIController::kLastPopupShowed), expectedStep[launch])
            << "launch " << launch + 1;
        EXPECT_EQ(game.ui()->actualPopup(), nullptr) << "the promotion popups are not in the game yet";
    }
}

}  // namespace
