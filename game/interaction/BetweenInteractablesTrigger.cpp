/*
 * Publishes the overlap flag for state dumps through one field table, built on the first call and
 * shared by every instance.
 */
#include "game/interaction/BetweenInteractablesTrigger.h"

#include "engine/core/StateWriter.h"

namespace game {

const engine::FieldTable& BetweenInteractablesTrigger::Table() {
    using T = BetweenInteractablesTrigger;
    static const engine::FieldTableOf<T> table = engine::FieldTableOf<T>().Bool(
        "IsTouchingOtherInteractableTrigger", &T::IsTouchingOtherInteractableTrigger, engine::kDumpField);
    return table;
}

}  // namespace game
