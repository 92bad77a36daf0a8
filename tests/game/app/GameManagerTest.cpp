/*
 * Checks the object that holds the game state: whom it tells about a change, what it logs, what it
 * switches on when it starts, and what happens when the scene has none. Each test builds its own
 * engine, so the manager found through the global instance is the one that test created. The last
 * test is separate and covers reading the app's identity strings from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/AppDefinition.h"
#include "game/app/GameManager.h"

using game::GameManager;
using game::GameState;

namespace {

// Writes its name and the current state into a shared list, which keeps the order of calls across
// several watchers.
struct Watcher : engine::Component {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    void OnGameStateChanged() {
        // The state is asked from the manager during the call, so the entry also proves that the
        // new state is already in place when subscribers are told.
        calls->push_back(name + ":" + game::ToString(GameManager::instance()->gameState()));
    }
};

TEST(GameManagerTest, EveryStateChangeCallsSubscribersInOrderEvenWhenUnchanged) {
    engine::test::TestEngine t;
    auto& manager = t.Create("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(manager.gameState(), GameState::Intro);
    std::vector<std::string> calls;
    for (const char* name : {"A", "B"}) {
        auto& w = t.Create(name).AddComponent<Watcher>();
        w.name = name;
        w.calls = &calls;
        manager.gameStateChanged.Add(&w, &Watcher::OnGameStateChanged);
    }
    manager.SetGameState(GameState::GameTitle);
    manager.SetGameState(GameState::GameTitle);
    manager.SetGameState(GameState::Paused);
    // Three calls reach two subscribers, which makes six entries. Setting GameTitle a second time
    // is announced like a real change.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:GameTitle", "B:GameTitle", "A:GameTitle", "B:GameTitle",
                                               "A:Paused", "B:Paused"}));
}

TEST(GameManagerTest, StateChangesAreLoggedOnlyWhenDebugIsAllowed) {
    engine::test::TestEngine t;
    auto& manager = t.Create("GameManager").AddComponent<GameManager>();
    engine::ScopedLogCapture log;
    manager.SetGameState(GameState::Playing);
    EXPECT_TRUE(log.lines().empty());
    manager.allowDebug = true;
    // The state is already Playing, and it is logged all the same: the debug flag decides, not
    // whether the value differs.
    manager.SetGameState(GameState::Playing);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<color=green>Game State Changed : Playing</color>");
}

TEST(GameManagerTest, CreationShowsTheInterfaceAndIntroAndSilencesTheKitsUnlessDebugging) {
    for (bool allowDebug : {false, true}) {
        engine::test::TestEngine t;
        engine::GameObject& root = t.Create("Root");
        // The root stays inactive while the fields are filled in. Activating it starts the
        // manager, which by then must find its kits and the two hidden objects.
        root.SetActive(false);
        auto& manager = root.AddComponent<GameManager>();
        auto& sound = t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        auto& language = t.Create("LanguageKit", &root).AddComponent<QuobbleKit::LanguageKit>();
        engine::GameObject& ui = t.Create("UserInterface");
        engine::GameObject& intro = t.Create("QuobbleIntro");
        ui.SetActive(false);
        intro.SetActive(false);
        // Both flags start out true, so the run without debugging shows them being cleared and the
        // run with debugging shows them left alone.
        sound.debugSoundKit = language.debugLanguageKit = true;
        manager.allowDebug = allowDebug;
        manager.soundKit = &sound;
        manager.languageKit = &language;
        manager.userInterface = &ui;
        manager.quobbleIntro = &intro;
        root.SetActive(true);
        EXPECT_TRUE(ui.activeSelf() && intro.activeSelf());
        EXPECT_EQ(sound.debugSoundKit, allowDebug);
        EXPECT_EQ(language.debugLanguageKit, allowDebug);
    }
}

TEST(GameManagerTest, MissingManagerIsNamedInTheErrorOnEveryAccess) {
    engine::test::TestEngine t;
    engine::ScopedLogCapture log;
    EXPECT_EQ(GameManager::instance(), nullptr);
    // The second access must fail and report again, which gives the two error lines counted below;
    // a missing manager is not reported just once.
    EXPECT_EQ(GameManager::instance(), nullptr);
    EXPECT_EQ(log.Count("An instance of GameManager is needed in the scene, but there is none.",
                        engine::LogLevel::Error),
              2);
}

TEST(AppDefinitionTest, ReadsItsThreeStringsAndRefusesBadData) {
    std::string error;
    auto def = game::AppDefinition::FromJson(
        R"({"appNameID":"snugrow","appNameString":"Snugrow","appID":"42"})", &error);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->appNameID, "snugrow");
    EXPECT_EQ(def->appNameString, "Snugrow");
    EXPECT_EQ(def->appID, "42");

    // Covers text that does not parse, valid JSON of the wrong kind, and a number where a string
    // is needed: 7 is refused, not turned into "7".
    struct Case {
        const char* text;
        const char* why;
    } bad[] = {{"{", "not valid JSON"},
               {"[1]", "expected an object"},
               {R"({"appID":7})", "\"appID\" must be a string"}};
    for (const auto& c : bad) {
        // Cleared for each case, so a message left by the one before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(game::AppDefinition::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
