#include "game/interaction/BetweenInteractablesTrigger.h"

#include "engine/core/StateWriter.h"

namespace game {

void BetweenInteractablesTrigger::ExportState(engine::StateWriter& out) const {
    out.Field("IsTouchingOtherInteractableTrigger", IsTouchingOtherInteractableTrigger);
}

}  // namespace game
