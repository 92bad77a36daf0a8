// A child's face and body animation: three eye sets, an open mouth, the top of the hair, the
// named states of its view's animator, the endless blinking, chewing and a short surprise.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class Interactable;

class CharacterPose : public engine::Component {
public:
    static constexpr float kBlinkMinDelay = 2.f;
    static constexpr float kBlinkMaxDelay = 4.f;
    static constexpr float kBlinkScaleY = 0.05f;
    static constexpr float kBlinkHalfSeconds = 0.05f;
    static constexpr float kChewSeconds = 0.2f;
    static constexpr int kChews = 4;
    static constexpr float kSurpriseDelay = 0.5f;

    /// False while a seat holds the child; blocks the surprise.
    bool AllowPoseChange = true;

    // Set in the scene.
    engine::Ref<engine::GameObject> Mouth;
    engine::Ref<engine::GameObject> EyesNormal, EyesSurprise, EyesSmile;
    engine::Ref<engine::GameObject> TopHair;

    /// Plays the named state on the first layer and starts a fresh blink.
    void ShowAnimation(const std::string& animation);
    void ShowEyesNormal();
    void ShowEyesSmile();
    void ShowEyesSurprise();
    void SetMouthVisible(bool isMouthVisible);
    void SetTopHairVisible(bool isTopHairVisible);
    /// Smiles and chews four times.
    void ShowEating();
    /// Jumps with surprised eyes, busy meanwhile; not while seated.
    void ShowSurpriseAnimation();
    /// Schedules the next blink (the one pending blink is replaced).
    void Blink();

    const std::string& actualAnimation() const { return actualAnimation_; }
    bool IsBlinkPending() const { return blinkTweener_.IsActive(); }
    engine::Animator* animator() const { return animator_.get(); }
    /// "NORMAL", "SMILE", "SURPRISE", or "" when no eye set shows.
    const char* EyesShown() const;
    bool IsMouthShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void ShowEyes(engine::GameObject* shown);
    void StopBlink();

    bool isMouthActive_ = false;
    bool isEyesNormalActive_ = true;
    bool isEyesSurpriseActive_ = false;
    bool isEyesSmileActive_ = false;
    bool faceSaved_ = false;
    std::string actualAnimation_ = "Idle";
    engine::Ref<engine::Animator> animator_;
    engine::Ref<game::Interactable> interactable_;
    engine::Tween blinkTweener_;
};

}  // namespace game
