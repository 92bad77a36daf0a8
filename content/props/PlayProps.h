// The props of this part of the nursery that the play scene adds once its rooms stand: the
// furniture's doors and the yards' animators.
#pragma once

#include "engine/core/Scene.h"

namespace content::props {

/// Adds the furniture doors and the animators (see Doors.h and Animators.h).
void AddDoorsAndAnimators(engine::Scene& scene);

}  // namespace content::props
