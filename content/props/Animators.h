// The nursery's small self-running scenery: floating clouds over both yards, a drifting band of
// sky over the back yard and a hint arrow that points the way to the front door.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content::props {

/// A puffy cloud that floats about `at` under `parent`.
engine::GameObject& AddFloatingCloud(engine::Scene& scene, engine::GameObject& parent, const engine::Vector3& at,
                                     float scale);
/// A wide band of soft cloud wisps that scrolls sideways, unlit and see-through.
engine::GameObject& AddDriftingSky(engine::Scene& scene, engine::GameObject& parent, const engine::Vector3& at,
                                   float width, float height);
/// An arrow pointing along +X that bobs toward what it points at.
engine::GameObject& AddHintArrow(engine::Scene& scene, engine::GameObject& parent, const engine::Vector3& at);

/// Puts the animators in the play scene's rooms (Room0 and Room6 by path); a room that is
/// missing is reported and skipped.
void AddAnimators(engine::Scene& scene);

}  // namespace content::props
