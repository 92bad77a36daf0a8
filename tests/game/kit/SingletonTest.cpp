/*
 * Tests how Singleton finds its one instance in the scene, keeps it, and lets go of it. The first
 * access searches the active objects and later ones return the cached manager until it is
 * destroyed or its scene is unloaded, after which the search runs again. A failed search gives
 * null and logs an error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "game/kit/Singleton.h"

namespace {

// The class passes itself to the template, so instance() gives a ToyManager pointer.
class ToyManager : public QuobbleKit::Singleton<ToyManager> {};

const char* const kMissing = "An instance of ToyManager is needed in the scene, but there is none.";

TEST(SingletonTest, MissingManagerLogsTheErrorOnEveryAccess) {
    engine::test::TestEngine t;
    engine::ScopedLogCapture log;
    EXPECT_EQ(ToyManager::instance(), nullptr);
    EXPECT_EQ(ToyManager::instance(), nullptr);
    EXPECT_EQ(log.Count(kMissing, engine::LogLevel::Error), 2);

    // One that exists but is inactive is not found either.
    engine::GameObject& g = t.Create("Manager");
    // Switched off before the component is added, so the manager is at no time active.
    g.SetActive(false);
    g.AddComponent<ToyManager>();
    EXPECT_EQ(ToyManager::instance(), nullptr);
    EXPECT_EQ(log.Count(kMissing, engine::LogLevel::Error), 3);
}

TEST(SingletonTest, FirstOfTwoIsCachedWithoutWarning) {
    engine::test::TestEngine t;
    auto& first = t.Create("First").AddComponent<ToyManager>();
    auto& second = t.Create("Second").AddComponent<ToyManager>();
    engine::ScopedLogCapture log;
    // This access does the caching; without it the deactivation below would be tested against a
    // fresh search.
    EXPECT_EQ(ToyManager::instance(), &first);
    // Deactivating the cached one does not make the accessor look again.
    first.gameObject().SetActive(false);
    EXPECT_EQ(ToyManager::instance(), &first);
    EXPECT_TRUE(log.lines().empty());
    (void)second;
}

TEST(SingletonTest, DestroyedManagerIsLookedUpAgain) {
    engine::test::TestEngine t;
    auto& first = t.Create("First").AddComponent<ToyManager>();
    auto& second = t.Create("Second").AddComponent<ToyManager>();
    ASSERT_EQ(ToyManager::instance(), &first);
    engine::Destroy(&first.gameObject());
    // Checked before a frame has passed, then again after one.
    EXPECT_EQ(ToyManager::instance(), &second) << "destroyed counts as absent at once";
    t.StepFrames(1);
    EXPECT_EQ(ToyManager::instance(), &second);
}

TEST(SingletonTest, ManagerOfAnUnloadedSceneIsGoneAndANewSceneIsSearched) {
    engine::test::TestEngine t;
    t.engine().scenes().Register(
        "Play", [](engine::Scene& s) { s.CreateGameObject("M").AddComponent<ToyManager>(); });
    engine::Scene* play = t.engine().scenes().LoadScene("Play");
    ASSERT_NE(play, nullptr);
    ToyManager* inPlay = ToyManager::instance();
    ASSERT_NE(inPlay, nullptr);
    t.engine().scenes().UnloadSceneAsync(play);
    // The unload is asynchronous and needs frames to finish before the access below.
    t.StepFrames(2);
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(ToyManager::instance(), nullptr);
        EXPECT_TRUE(log.Contains(kMissing));
    }
    t.engine().scenes().LoadScene("Play");
    // The earlier failure is not remembered: the manager of the reloaded scene is found.
    EXPECT_NE(ToyManager::instance(), nullptr);
}

}  // namespace
