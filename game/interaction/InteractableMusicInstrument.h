// An instrument that plays along with the music while a child wears it: the theatre turns its
// track up for as long as it is worn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/house/MusicInstruments.h"
#include "game/interaction/IWearableEvents.h"

namespace game {

class InteractableMusicInstrument : public engine::Component, public IWearableEvents {
public:
    // Set in the scene.
    MusicInstruments Instrument = MusicInstruments::DRUM;

    void OnWearing() override;
    void OnReleaseFromWearing() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }
};

}  // namespace game
