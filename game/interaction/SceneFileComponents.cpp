/*
 * Builds the table that links the type names used in scene files to the component classes, once,
 * and hands out the same table on every call.
 */
#include "game/interaction/SceneFileComponents.h"

#include "game/food/InteractableDisposable.h"
#include "game/food/InteractableServing.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableMusicInstrument.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/RejectInteractable.h"
#include "game/interaction/UseGravityOnCollision.h"

namespace game {

const engine::ComponentTypes& SceneFileComponents() {
    // The lambda runs on the first call only, and the language makes that initialization
    // thread-safe. The returned reference stays valid because the table is static.
    static const engine::ComponentTypes types = [] {
        engine::ComponentTypes t;
        // The string is the name in the scene file and is independent of the C++ class name:
        // renaming a class needs no change to the files as long as its string stays the same.
        t.Register<Interactable>("Interactable")
            .Register<InteractableDragAndDrop>("InteractableDragAndDrop")
            .Register<InteractableStorable>("InteractableStorable")
            .Register<ChangeTransformOnDrag>("ChangeTransformOnDrag")
            .Register<InteractableWearable>("InteractableWearable")
            .Register<InteractableMusicInstrument>("InteractableMusicInstrument")
            .Register<UseGravityOnCollision>("UseGravityOnCollision")
            .Register<InteractableDisposable>("InteractableDisposable")
            .Register<InteractableServing>("InteractableServing")
            .Register<RejectInteractable>("RejectInteractable");
        return t;
    }();
    return types;
}

}  // namespace game
