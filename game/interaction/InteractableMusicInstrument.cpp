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

void InteractableMusicInstrument::ExportState(engine::StateWriter& out) const {
    out.Field("Instrument", static_cast<int>(Instrument));
}

}  // namespace game
