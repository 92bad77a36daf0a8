// The branded full-screen transition: a coloured shape with the maker's logo on a starry
// background that closes over the screen and opens again with a spinning zoom. It covers the
// screen from the start; each closing takes the next colour of a fixed palette of eight.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace game {

class QuobbleCurtain : public engine::Component {
public:
    static constexpr int kColorCount = 8;
    static constexpr float curtainColors[kColorCount][3] = {
        {1.0f, 0.82f, 0.0f},      {1.0f, 0.529f, 0.196f}, {0.98f, 0.255f, 0.196f},  {1.0f, 0.314f, 0.706f},
        {0.549f, 0.431f, 0.784f}, {0.0f, 0.784f, 1.0f},   {0.196f, 0.882f, 0.784f}, {0.745f, 0.871f, 0.275f},
    };
    static constexpr float kClosedY = 86.f;
    static constexpr float kCloseSeconds = 0.6f;
    static constexpr float kOpenSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kLogoFadeDelay = 0.5f;
    static constexpr float kOpenMoveDelay = 0.02f;
    static constexpr float kHideDelay = 1.f;

    // Set in the scene.
    engine::Ref<engine::GameObject> curtainRootGroup;
    engine::Ref<engine::Image> starBackground;
    engine::Ref<engine::Image> logo;
    std::vector<engine::Ref<engine::Image>> partsToBeColored;

    bool isAnimating = false;
    /// The palette row in use, shared by every curtain for the whole run.
    static inline int colorIndex = 0;

    /// Closes the curtain and calls `afterShow` once it is fully closed; refused (the callback
    /// never runs) while the curtain is animating.
    void Show(std::function<void()> afterShow);
    /// Opens the curtain; a held scene load given here may activate at once.
    void Hide(const std::shared_ptr<engine::SceneLoadOperation>& sceneLoader);
    /// Opens the curtain after 1 s.
    void HideWithDelay();
    void ChangeColor(bool isFirstTime);

    /// The open pose's scale: 28 on a screen taller than wide, else 20.
    float OpenScale() const;
    /// The root is shown (closed or on its way).
    bool isClosed() const;

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;
};

}  // namespace game
