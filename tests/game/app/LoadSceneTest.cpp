/*
 * Checks the manager's scene change, which closes the curtain, swaps the play scene and opens the
 * curtain again while the main scene stays loaded. Both tests open the curtain first and let it
 * settle, because a request made during its animation is dropped.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/PopupWorld.h"

namespace {

struct Marker : engine::Component {};

TEST(LoadSceneTest, SwapsThePlaySceneBehindTheCurtain) {
    popup_test::PopupWorld w;
    auto& scenes = w.t.engine().scenes();
    for (const char* name : {"PlayA", "PlayB"})
        scenes.Register(name, [](engine::Scene& s) { s.CreateGameObject("Root").AddComponent<Marker>(); });
    scenes.LoadScene("PlayA");
    w.curtain->Hide(nullptr);
    w.t.StepSeconds(1.0);
    // The colour index is static and carries over between tests, so the rise is measured from
    // here; a rise of exactly 1 shows that a single change ran.
    const int colour = game::QuobbleCurtain::colorIndex;

    w.manager->LoadScene("PlayB");
    w.manager->LoadScene("PlayC");  // lost: the curtain is still animating
    w.t.StepSeconds(2.0);
    EXPECT_EQ(scenes.GetSceneByName("PlayA"), nullptr);
    ASSERT_NE(scenes.GetSceneByName("PlayB"), nullptr);
    EXPECT_TRUE(scenes.GetSceneByName("PlayB")->isLoaded());
    EXPECT_EQ(scenes.sceneCount(), 2) << "the main scene stays";
    EXPECT_EQ(game::QuobbleCurtain::colorIndex, colour + 1);
    EXPECT_FALSE(w.curtain->isClosed());
    EXPECT_FALSE(w.curtain->isAnimating);
    EXPECT_TRUE(w.manager->newSceneName.empty());
    EXPECT_EQ(scenes.GetSceneByName("PlayC"), nullptr);
}

TEST(LoadSceneTest, WithOnlyTheMainSceneNothingIsUnloaded) {
    popup_test::PopupWorld w;
    w.t.engine().scenes().Register(
        "Play", [](engine::Scene& s) { s.CreateGameObject("Root").AddComponent<Marker>(); });
    w.curtain->Hide(nullptr);
    w.t.StepSeconds(1.0);
    w.manager->LoadScene("Play");
    w.t.StepSeconds(2.0);
    // The main scene plus the new one: with no earlier play scene to remove, the main scene and
    // its manager must survive.
    EXPECT_EQ(w.t.engine().scenes().sceneCount(), 2);
    EXPECT_NE(game::GameManager::instance(), nullptr);
}

}  // namespace
