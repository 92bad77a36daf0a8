// The maker's logo intro: sets the Intro state, loads the play scene behind the logo with its
// activation held back, plays the logo animation (its start event plays the jingle, its end
// event ends the intro), and then releases the play scene and enters the title state.
#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace game {

class Intro : public engine::Component {
public:
    static constexpr const char* kIntroAnimation = "IntroAnimation";
    static constexpr double kPlayDelay = 0.2;
    /// The quality level for a platform and screen width; 0 leaves the project's level.
    static int QualityLevelFor(int platform, int screenWidth);

    // Set in the scene.
    std::shared_ptr<const engine::AudioClip> introClip;
    engine::Ref<engine::Canvas> introCanvas;

    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::SceneLoadOperation> sceneLoader;
    bool isVideoEnded = false;
    bool isSceneLoaded = false;

    // The logo animation's events.
    void OnIntroStarted();
    void OnIntroEnded();

    void Start() override;
    void Update() override;
    bool OnAnimationEvent(std::string_view name) override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void ApplyQuality();
    engine::Routine LoadFirstScene();
    engine::Routine PlayAfterDelay();
};

}  // namespace game
