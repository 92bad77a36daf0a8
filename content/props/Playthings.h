// The things to play with in every room of the nursery: toys that drag, fall and come back,
// the kitchen cupboard and the toy chest as storages behind their doors, a row of bowls and a
// row of blocks as piles, a toilet that throws things back, and the camera that draws held
// things above the room.
#pragma once

#include "engine/core/Scene.h"

namespace content::props {

/// Adds the playthings to the rooms built under Room0 ... Room6 (their RoomView) and the
/// on-top camera under the main camera. Rooms or furniture that are missing are reported and
/// skipped.
void AddPlaythings(engine::Scene& scene);

}  // namespace content::props
