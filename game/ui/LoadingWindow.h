// A wait indicator: three gears that turn while the window shows.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class LoadingWindow : public PopupUIManagerWindowBase {
public:
    // Set in the scene.
    engine::Ref<engine::CanvasGroup> loadingWindowCanvasGroup;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> gear1, gear2, gear3;
    /// Degrees per frame, whatever the frame's length.
    engine::Vector3 rotDelta{0.f, 0.f, 3.f};

    bool isLoading() const { return isLoading_; }

    void Show();
    void Close();

    void Update() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void FadeBackground(float alpha);

    bool isLoading_ = false;
};

}  // namespace game
