/*
 * Passes being put on and taken off to the scene controller, along with which instrument it is;
 * without a controller both calls do nothing. InteractableWearable reaches these hooks through the
 * IWearableEvents it finds on its object.
 */
#include "game/interaction/InteractableMusicInstrument.h"

#include "engine/core/StateWriter.h"
#include "game/house/SceneController.h"

namespace game {

void InteractableMusicInstrument::OnWearing() {
    if (SceneController* scene = SceneController::instance()) scene->InstrumentWeared(Instrument);
}

void InteractableMusicInstrument::OnReleaseFromWearing() {
    if (SceneController* scene = SceneController::instance()) scene->InstrumentReleased(Instrument);
}

const engine::FieldTable& InteractableMusicInstrument::Table() {
    using T = InteractableMusicInstrument;
    static const engine::FieldTableOf<T> table = engine::FieldTableOf<T>().Choice(
        "Instrument", &T::Instrument, {"DRUM", "KEYBOARD", "TAMBOURINE", "TRUMPET", "GUITAR"});
    return table;
}

}  // namespace game
