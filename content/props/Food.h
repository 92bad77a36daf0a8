// Food and drink in the kitchen and the yards: fruit, a sandwich and a pile of biscuits that the
// children eat, glasses, a teacup and cereal bowls that a jug, a teapot and a cereal box fill,
// and a lemon nobody likes.
#pragma once

#include "engine/core/Scene.h"

namespace content::props {

/// Adds the food of the kitchen (Room1), the front yard (Room0) and the back yard (Room6), each
/// under a "Food" node of the room's view. The table's and the counter's painted fruit, glasses,
/// jug and biscuits give way to the real ones. A missing room is reported and skipped.
void AddFood(engine::Scene& scene);

/// The food and the bins (Bins.h) together, once the rooms and their playthings stand.
void AddFoodAndBins(engine::Scene& scene);

}  // namespace content::props
