// What the children can wear and hold, across the house: hats (costume hats in the theatre,
// sleeping hats in the bedroom), clothes, things to carry in a hand, and the theatre's five
// instruments that play along while worn.
#pragma once

#include "engine/core/Scene.h"

namespace content::props {

/// Adds the wearables to the rooms built under Room0 ... Room6 (their RoomView). Missing rooms
/// are reported and skipped.
void AddWearables(engine::Scene& scene);

}  // namespace content::props
