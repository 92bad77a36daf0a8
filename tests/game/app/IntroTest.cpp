/*
 * Follows the logo intro from its first frame to the title and checks the quality level picked for
 * the device. The quality tests apply a level to live objects and to a scene loaded later. The
 * intro tests run a small world in which the manager shows the intro object, the animation's
 * events start the jingle and end the logo, and a watcher records the state changes. Time is
 * stepped by hand, so the checks can fall just before and just after each event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameManager.h"
#include "game/app/Intro.h"
#include "game/app/QualitySettings.h"

using game::GameState;
using game::Intro;

namespace {

TEST(IntroTest, QualityLevelFollowsThePlatformAndScreenWidth) {
    struct Case {
        engine::PlatformKind platform;
        int width;
        int level;
    } cases[] = {
        {engine::PlatformKind::IOS, 1334, 2},     {engine::PlatformKind::IOS, 1333, 1},
        {engine::PlatformKind::Android, 2560, 1}, {engine::PlatformKind::Desktop, 2560, 0},
        {engine::PlatformKind::Web, 800, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Intro::QualityLevelFor(static_cast<int>(c.platform), c.width), c.level) << c.width;
}

TEST(IntroTest, QualityLevelsChangeBlurAndParticleDetailAtOnce) {
    engine::test::TestEngine t;
    auto& blur = t.Create("Camera").AddComponent<engine::CameraBlur>();
    auto& sparks = t.Create("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.maxParticles = 300;
    {
        engine::ScopedLogCapture log;
        // A level that does not exist is answered with a warning; the inner block ends the log
        // capture before the real levels are set.
        game::QualitySettings::SetQualityLevel(t.context(), 5);
        EXPECT_TRUE(log.Contains("quality level 5 does not exist", engine::LogLevel::Warning));
    }
    game::QualitySettings::SetQualityLevel(t.context(), 1);
    EXPECT_EQ(blur.iterations, 1);
    EXPECT_EQ(sparks.maxParticles, game::QualitySettings::kLowParticleCap);
    // Level 2 must not cut the blur down: the 3 set here survives, whereas level 1 had forced the
    // value to 1.
    blur.iterations = 3;
    game::QualitySettings::SetQualityLevel(t.context(), 2);
    EXPECT_EQ(blur.iterations, 3);
    EXPECT_EQ(game::QualitySettings::GetQualityLevel(), 2);
}

TEST(IntroTest, AQualityLevelHoldsForScenesLoadedAfterItAndBoundsTheRenderScale) {
    engine::test::TestEngine t;
    // The scene is built by this function at load time with 2 blur iterations and 300 particles,
    // both above what level 1 permits, so the limits have to be applied again after loading.
    t.context().scenes().Register("Later", [](engine::Scene& scene) {
        engine::GameObject& camera = scene.CreateGameObject("Camera");
        camera.AddComponent<engine::CameraBlur>().iterations = 2;
        scene.CreateGameObject("Sparks", &camera).AddComponent<engine::ParticleSystem>().maxParticles = 300;
    });
    game::QualitySettings::SetQualityLevel(t.context(), 1);
    // Held by reference, so the check at the end sees the maximum that level 2 restores.
    const engine::RenderScale& scale = t.context().Get<engine::Renderer>()->renderScale();
    EXPECT_LE(scale.maximum(), game::QualitySettings::kLowRenderScaleCap);
    t.context().scenes().LoadSceneAsync("Later");
    t.StepFrames(2);
    engine::GameObject* camera = t.context().scenes().Find("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetComponent<engine::CameraBlur>()->iterations, 1);
    EXPECT_EQ(camera->GetComponentInChildren<engine::ParticleSystem>()->maxParticles,
              game::QualitySettings::kLowParticleCap);
    game::QualitySettings::SetQualityLevel(t.context(), 2);
    EXPECT_FLOAT_EQ(scale.maximum(), 1.f);
}

// The logo intro of the main scene with a short animation, on its own.
struct IntroWorld {
    engine::test::TestEngine t;
    game::GameManager* manager = nullptr;
    QuobbleKit::SoundKit* sound = nullptr;
    Intro* intro = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<GameState> states;

    // Records each announced state in the world's list, so a test can compare the whole sequence,
    // repeats included.
    struct Watcher : engine::Component {
        IntroWorld* world = nullptr;
        void OnChanged() { world->states.push_back(game::GameManager::instance()->gameState()); }
    };

    explicit IntroWorld(const std::string& firstScene, bool withAnimator = true) {
        engine::GameObject& root = t.Create("GameManager");
        // Kept inactive until the end of the constructor. The manager then starts with its sound
        // kit, first scene and intro in place, and the watcher is subscribed early enough to hear
        // the very first state.
        root.SetActive(false);
        manager = &root.AddComponent<game::GameManager>();
        sound = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        manager->soundKit = sound;
        manager->firstSceneName = firstScene;
        auto& watcher = t.Create("Watcher").AddComponent<Watcher>();
        watcher.world = this;
        manager->gameStateChanged.Add(&watcher, &Watcher::OnChanged);

        engine::GameObject& introObject = t.Create("QuobbleIntro");
        // Hidden here and shown by the manager when it starts, as the intro is expected to run
        // from that point.
        introObject.SetActive(false);
        manager->quobbleIntro = &introObject;
        canvas = &t.Create("IntroCanvas", &introObject).AddComponent<engine::Canvas>();
        if (withAnimator) {
            auto& animator = introObject.AddComponent<engine::Animator>();
            engine::AnimatorState rest{"Rest", 1.f, true, nullptr, {}};
            // The two events drive the intro: the first fires as the logo state begins, the second
            // one second later. With the logo starting 0.2 s in, the end falls at about 1.2 s.
            engine::AnimatorState logo{Intro::kIntroAnimation,
                                       1.f,
                                       false,
                                       nullptr,
                                       {{0.f, "OnIntroStarted"}, {1.f, "OnIntroEnded"}}};
            animator.AddState(std::move(rest));
            animator.AddState(std::move(logo));
        }
        intro = &introObject.AddComponent<Intro>();
        intro->introCanvas = canvas;
        // 8000 samples in one channel at 8000 per second make a jingle of one second, long enough
        // to be still playing when the test looks.
        intro->introClip = engine::AudioClip::Create("Jingle", std::vector<float>(8000, 0.1f), 1, 8000);
        root.SetActive(true);
    }
};

TEST(IntroTest, JinglePlaysWithTheLogoAndTheTitleFollowsItsEnd) {
    IntroWorld w("");
    w.t.StepFrames(1);
    EXPECT_EQ(w.states, std::vector<GameState>{GameState::Intro});
    // The steps bracket the start of the logo: at about 0.1 s the channel is silent, at about 0.25
    // s it plays. Another second passes the end at 1.2 s.
    w.t.StepSeconds(0.1);
    EXPECT_FALSE(w.sound->sfxChannels[0]->isPlaying()) << "the logo starts 0.2 s in";
    w.t.StepSeconds(0.15);
    EXPECT_TRUE(w.sound->sfxChannels[0]->isPlaying());
    EXPECT_EQ(w.sound->sfxChannels[0]->clip()->name(), "Jingle");
    EXPECT_TRUE(w.canvas->gameObject().activeSelf());
    w.t.StepSeconds(1.0);
    EXPECT_TRUE(w.intro->isVideoEnded);
    EXPECT_TRUE(w.intro->isSceneLoaded);
    EXPECT_EQ(w.states, (std::vector<GameState>{GameState::Intro, GameState::GameTitle}))
        << "an empty first scene skips the load, not the title";
    EXPECT_FALSE(w.canvas->gameObject().activeSelf());
    // A further second adds no state, so the title is announced a single time.
    w.t.StepSeconds(1.0);
    EXPECT_EQ(w.states.size(), 2u);
}

TEST(IntroTest, PlaySceneActivatesOnlyWhenTheLogoHasEnded) {
    IntroWorld w("Play");
    // Registered after the world is built but before the first step, so the name is known when the
    // intro starts loading it.
    w.t.engine().scenes().Register("Play", [](engine::Scene& s) { s.CreateGameObject("Nursery"); });
    // Half-way through the logo the scene is already present but must not be active yet, which is
    // why it is looked up and then found not loaded.
    w.t.StepSeconds(0.6);
    engine::Scene* play = w.t.engine().scenes().GetSceneByName("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isLoaded());
    ASSERT_TRUE(w.t.StepUntil([&] { return w.intro->isSceneLoaded; }, 3.0));
    w.t.StepFrames(2);
    EXPECT_TRUE(play->isLoaded());
}

TEST(IntroTest, WithoutAnAnimationTheIntroEndsAtOnce) {
    // With no animator there are no events to wait for. The title is reached within 0.4 s, well
    // before the 1.2 s that the logo would take.
    IntroWorld w("", false);
    w.t.StepSeconds(0.4);
    EXPECT_EQ(w.states.back(), GameState::GameTitle);
}

}  // namespace
