/*
 * Copies the source's alpha, not its colour, once per frame after the Update calls; without a
 * source the graphics stay untouched.
 */
#include "content/play/AlphaFollower.h"

namespace content {

void AlphaFollower::LateUpdate() {
    const engine::Graphic* from = source.get();
    if (!from) return;
    const engine::GameObject& g = gameObject();
    for (int i = 0; i < g.componentCount(); ++i)
        if (auto* graphic = dynamic_cast<engine::Graphic*>(g.GetComponentAt(i)); graphic && graphic != from)
            graphic->color.a = from->color.a;
}

}  // namespace content
