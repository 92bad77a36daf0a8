// The bins of the two yards, the kitchen and the playroom: each drawn bin gets the receiver
// that swallows what may be thrown away, its lid lifting and tipping back while such a thing
// hovers over it.
#pragma once

#include "engine/core/Scene.h"

namespace content::props {

/// Makes Room0, Room1 and Room2's RoomView/Bin work and puts one in the back yard (Room6); a
/// missing bin is reported and skipped.
void AddBins(engine::Scene& scene);

}  // namespace content::props
