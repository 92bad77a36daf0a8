// A message box with one centred button or two side by side, each with an optional action.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class InfoWindow : public PopupUIManagerWindowBase {
public:
    using Action = std::function<void()>;
    static constexpr float kButtonX = 216.f;

    // Set in the scene.
    engine::Ref<engine::CanvasGroup> infoWindowCanvasGroup;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> infoLabel;
    engine::Ref<engine::Button> neutralButton;
    engine::Ref<engine::Text> neutralButtonLabel;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::Text> positiveButtonLabel;

    Action neutralButtonAction;
    Action positiveButtonAction;

    /// Empty texts and actions are allowed: without a right button text only the neutral
    /// button shows, centred, labelled "OK" when its text is empty too.
    void SetContent(const std::string& newTitleText, const std::string& newInfoText,
                    const std::string& leftButtonText, Action leftButtonAction,
                    const std::string& rightButtonText, Action rightButtonAction);
    void Show(const std::string& newTitleText, const std::string& newInfoText,
              const std::string& leftButtonText, Action leftButtonAction, const std::string& rightButtonText,
              Action rightButtonAction);

    void OnNeutralButtonTap();
    void OnPositiveButtonTap();
};

}  // namespace game
