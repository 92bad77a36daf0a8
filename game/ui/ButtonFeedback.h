// Makes an interface button answer a tap before it acts: the button squashes, plays its sound,
// springs back, and only then fires its real action. Taps during the spring are dropped, so a
// double tap acts once.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace game {

class ButtonFeedback : public engine::Component {
public:
    // Set in the scene.
    engine::UIEvent onTap;
    std::shared_ptr<const engine::AudioClip> audioOnTap;
    float scaleX = 0.7f;
    float scaleY = 1.3f;
    float transitionTime = 0.2f;
    engine::Ease transitionEase = engine::Ease::OutBack;

    engine::Ref<engine::Button> button;
    bool isAnimating = false;

    void OnButtonTap();
    void OnButtonFinishedAnimation();

    void Start() override;
    void OnDisable() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::Vector3 restScale_{1.f};
};

}  // namespace game
