// Alpha, interactivity and raycast blocking for a whole branch of the user interface. Groups
// multiply down the hierarchy: an element is as transparent as the product of the alphas above
// it, interactable only if every group above is, and hit only if every group above blocks
// raycasts (until a group that ignores its parents).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Settings, filled by the scene.
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the enabled groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

    void ExportState(StateWriter& out) const override;
};

}  // namespace engine
