// The animated title: cloud, rainbow and the three words of the logo pop in from their reset
// pose each time the title is shown, then sway gently while it stays on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GameTitleController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> CloudTransform;
    engine::Ref<engine::Image> CloudImage;
    engine::Ref<engine::RectTransform> RainbowTransform;
    engine::Ref<engine::Image> RainbowImage;
    engine::Ref<engine::RectTransform> FrimbleTransform;
    engine::Ref<engine::RectTransform> SnugrowTransform;
    engine::Ref<engine::RectTransform> TalewispTransform;
    engine::Ref<engine::Image> TalewispImage;
    engine::Ref<engine::RectTransform> ButtonPlayTransform;
    engine::Ref<engine::Image> ButtonPlayImage;

    /// Resets the title's pose, activates its object and starts the entrance.
    void Show();
    /// Stops a running entrance and puts everything in the pose the entrance starts from.
    void Reset();

    void Update() override;

private:
    static void KillTweens(engine::Transform* t);
    static void KillTweens(engine::Graphic* g);
};

}  // namespace game
