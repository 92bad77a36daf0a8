/*
 * Steps a test engine frame by frame and compares what happened with a journal of strings. The
 * fixture registers a scene builder that notes "build" and adds recorders, which append their
 * life-cycle calls to the same journal, so one list shows both what ran and in which order. The
 * scene tests load, hold back, search, unload and reparent; two tests at the end check random
 * numbers and log text without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Registering does not build: the lambda runs when a test loads "Play", and it reaches the
        // journal through the fixture.
        t.engine().scenes().Register("Play", [this](Scene& s) {
            journal.push_back("build");
            GameObject& room = s.CreateGameObject("Room");
            room.AddComponent<Recorder>(journal, "room");
            GameObject& hidden = s.CreateGameObject("Hidden");
            // Switched off before the recorder is added, so that recorder gets no Awake and stays
            // out of the journal.
            hidden.SetActive(false);
            hidden.AddComponent<Recorder>(journal, "hidden");
        });
    }
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    test::TestEngine t;
};

TEST_F(SceneTest, ActivationHeldBackUntilAllowed) {
    auto op = t.engine().scenes().LoadSceneAsync("Play");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    EXPECT_TRUE(journal.empty()) << "building happens in a frame, not inside the call";
    t.StepFrames(3);
    EXPECT_EQ(journal, Journal{"build"});
    // A scene that is built but held back reports 0.9 and is not done, so waiting for full
    // progress before allowing activation would not end.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_FALSE(op->scene()->isLoaded());
    // Room exists and is active by now, yet the search passes over a scene that is not activated.
    EXPECT_EQ(t.engine().scenes().FindFirstObjectOfType<Recorder>(), nullptr);

    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    op->allowSceneActivation = true;
    t.StepFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(op->scene()->isLoaded());
    // One frame takes the new scene from Awake to LateUpdate. "build" stands there once, since
    // activation reuses the objects built earlier.
    EXPECT_EQ(journal, (Journal{"build", "room.Awake", "room.OnEnable", "room.Start", "room.Update",
                                "room.LateUpdate"}));
    EXPECT_EQ(t.engine().scenes().sceneCount(), 2);
    EXPECT_EQ(t.engine().scenes().GetSceneAt(1)->name(), "Play");
}

TEST_F(SceneTest, BuildWaitsForItsReadyCheckUntilActivationIsAllowed) {
    bool ready = false;
    int checks = 0;
    t.engine().scenes().Register(
        "Slow", [this](Scene&) { journal.push_back("slow"); },
        [&] {
            ++checks;
            return ready;
        });
    // The first pass becomes ready while held back; in the second, `ready` stays false and
    // permission alone must get the scene built.
    for (const bool readyInTime : {true, false}) {
        journal.clear();
        // The check reads this variable by reference, and the first pass leaves it true.
        ready = false;
        auto op = t.engine().scenes().LoadSceneAsync("Slow");
        op->allowSceneActivation = false;
        t.StepFrames(3);
        EXPECT_TRUE(journal.empty()) << "not ready: not built";
        ASSERT_NE(op->scene(), nullptr) << "listed while it waits";
        EXPECT_FALSE(op->scene()->isLoaded());
        if (readyInTime) {
            ready = true;
            t.StepFrames(1);
            EXPECT_EQ(journal, Journal{"slow"}) << "built as soon as it is ready, still held back";
            EXPECT_FALSE(op->isDone());
        }
        // Allowed to activate, it no longer waits: its builder then waits for what it needs.
        op->allowSceneActivation = true;
        t.StepFrames(1);
        // A single entry also shows that the first pass, built a frame earlier, is not built again
        // on activation.
        EXPECT_EQ(journal, Journal{"slow"});
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->scene()->isLoaded());
    }
    // Without a call to the check, the empty journal above would prove nothing about waiting.
    EXPECT_GT(checks, 0);
}

TEST_F(SceneTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
    Scene* play = t.engine().scenes().LoadScene("Play");
    ASSERT_NE(play, nullptr);
    // Found without stepping a frame: LoadScene returns with the objects already active, unlike
    // the asynchronous load.
    Recorder* found = t.engine().scenes().FindFirstObjectOfType<Recorder>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), play->Find("Room"));
    play->Find("Room")->SetActive(false);
    EXPECT_EQ(t.engine().scenes().FindFirstObjectOfType<Recorder>(), nullptr);
    play->Find("Hidden")->SetActive(true);
    EXPECT_EQ(&t.engine().scenes().FindFirstObjectOfType<Recorder>()->gameObject(), play->Find("Hidden"));
}

TEST_F(SceneTest, UnloadDestroysItsObjectsWithTheirCallbacks) {
    Scene* play = t.engine().scenes().LoadScene("Play");
    // Drops the entries from loading, so the comparison below sees the teardown alone.
    journal.clear();
    auto op = t.engine().scenes().UnloadSceneAsync(play);
    t.StepFrames(1);
    EXPECT_TRUE(op->isDone());
    // "Hidden" never woke, so it has nothing to finish.
    EXPECT_EQ(journal, (Journal{"room.OnDisable", "room.OnDestroy"}));
    EXPECT_EQ(t.engine().scenes().GetSceneByName("Play"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    ScopedLogCapture log;
    EXPECT_EQ(t.engine().scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(t.engine().scenes().LoadScene("Nowhere"), nullptr);
    // One error from each of the two load calls.
    EXPECT_EQ(log.Count("Nowhere", LogLevel::Error), 2);
}

TEST_F(SceneTest, ReparentingAcrossScenesMovesTheObject) {
    Scene* play = t.engine().scenes().LoadScene("Play");
    GameObject& loose = t.Create("Loose");
    loose.transform().SetParent(&play->Find("Room")->transform());
    EXPECT_EQ(&loose.scene(), play);
    EXPECT_EQ(t.scene().Find("Loose"), nullptr);
    EXPECT_EQ(play->Find("Room/Loose"), &loose);
}

}  // namespace

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // One difference in 100 draws is enough; two seeds may still agree on a single draw.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper end, giving 0 to 4, while the float range below
        // may return it.
        const int n = a.Range(0, 5);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 5);
        const float f = a.Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
    // An empty range yields its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(LogTest, RichTextTagsAreStrippedForPlainSinks) {
    EXPECT_EQ(Log::StripRichText("<color=green>Game State Changed : Playing</color>"),
              "Game State Changed : Playing");
    // The first "<" opens no tag and must stay. Cutting from it to the next ">" would leave "a
    // red".
    EXPECT_EQ(Log::StripRichText("a < b <color=#ff0000>red</color>"), "a < b red");
    ScopedLogCapture capture;
    Log::Warning("careful");
    EXPECT_TRUE(capture.Contains("careful", LogLevel::Warning));
    EXPECT_FALSE(capture.Contains("careful", LogLevel::Error));
}
