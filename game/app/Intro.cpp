/*
 * Runs the opening logo and the loading of the first scene side by side and joins them in Update.
 * Start launches two routines, one loading the scene and one playing the animation after a short
 * delay. The animation's end event only sets isVideoEnded; the next Update sees it, lets the scene
 * activate, hides the canvas and moves the game to the title. Either routine may get there first,
 * so isSceneLoaded carries the decision to whichever comes later.
 */
#include "game/app/Intro.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Application.h"
#include "game/app/GameManager.h"
#include "game/app/QualitySettings.h"

namespace game {

int Intro::QualityLevelFor(int platform, int screenWidth) {
    switch (static_cast<engine::PlatformKind>(platform)) {
        case engine::PlatformKind::IOS:
            // On iOS a width of 1334 gives level 2 and 1333 gives level 1.
            return screenWidth >= 1334 ? 2 : 1;
        case engine::PlatformKind::Android:
            return 1;
        default:
            return 0;
    }
}

void Intro::Start() {
    GameManager* manager = GameManager::instance();
    if (manager) manager->SetGameState(GameState::Intro);
    ApplyQuality();
    animator = GetComponent<engine::Animator>();
    StartRoutine(LoadFirstScene());
    StartRoutine(PlayAfterDelay());
}

void Intro::ApplyQuality() {
    const engine::Application* app = context().Get<engine::Application>();
    if (!app) return;
    const int level = QualityLevelFor(static_cast<int>(app->platform()), context().screen().width);
    // Level 0 means no choice, and it is skipped here because SetQualityLevel accepts only 1 and
    // 2.
    if (level) QualitySettings::SetQualityLevel(context(), level);
}

engine::Routine Intro::LoadFirstScene() {
    GameManager* manager = GameManager::instance();
    // With no scene name configured nothing is loaded, yet the logo still plays and the title
    // state still follows.
    if (!manager || manager->firstSceneName.empty()) co_return;
    sceneLoader = context().scenes().LoadSceneAsync(manager->firstSceneName);
    if (!sceneLoader) co_return;
    // Released in Update once the logo has ended, unless that happened already.
    sceneLoader->allowSceneActivation = isSceneLoaded;
    co_await engine::WaitFor(sceneLoader);
}

engine::Routine Intro::PlayAfterDelay() {
    co_await engine::Seconds(kPlayDelay);
    if (engine::Animator* a = animator.get()) {
        a->Play(kIntroAnimation);
    } else {
        // Without its animation the logo has nothing to wait for.
        OnIntroEnded();
    }
}

bool Intro::OnAnimationEvent(std::string_view name) {
    if (name == "OnIntroStarted") {
        OnIntroStarted();
        return true;
    }
    if (name == "OnIntroEnded") {
        OnIntroEnded();
        return true;
    }
    // False tells the caller that the event name is not one of the logo's.
    return false;
}

void Intro::OnIntroStarted() {
    GameManager* manager = GameManager::instance();
    if (QuobbleKit::SoundKit* kit = manager ? manager->soundKit.get() : nullptr)
        kit->PlayClip(introClip, QuobbleKit::SoundKitChannel::SFX_CHANNEL);
}

void Intro::OnIntroEnded() {
    isVideoEnded = true;
}

void Intro::Update() {
    if (!isVideoEnded || isSceneLoaded) return;
    // Despite its name, this flag means that activation has been released, not that loading is
    // complete. Setting it first also makes the rest of Update run only once.
    isSceneLoaded = true;
    if (sceneLoader) sceneLoader->allowSceneActivation = true;
    if (engine::Canvas* canvas = introCanvas.get()) canvas->gameObject().SetActive(false);
    if (GameManager* manager = GameManager::instance()) manager->SetGameState(GameState::GameTitle);
}

void Intro::ExportState(engine::StateWriter& out) const {
    out.Field("isVideoEnded", isVideoEnded);
    out.Field("isSceneLoaded", isSceneLoaded);
    out.Field("sceneLoading", sceneLoader && !sceneLoader->isDone());
}

}  // namespace game
