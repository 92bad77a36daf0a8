/*
 * Folds the enabled canvas groups from an object up to its root into one effect, starting from
 * opaque, interactable and blocking. Nothing is cached, so a changed group counts from the next
 * call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const GameObject* g = &object; g; g = g->parentObject()) {
        bool stop = false;
        // By index rather than through a list: this runs for every graphic every frame.
        for (int i = 0, n = g->componentCount(); i < n; ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(g->GetComponentAt(i));
            if (!group || group->IsDestroyed() || !group->enabled()) continue;
            e.alpha *= group->alpha;
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the object's whole component list, so other groups on the same object still
        // count.
        if (stop) break;
    }
    // Clamped once at the end: alphas 2 and 0.5 give 1, not 0.5.
    e.alpha = std::clamp(e.alpha, 0.f, 1.f);
    return e;
}

void CanvasGroup::ExportState(StateWriter& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
