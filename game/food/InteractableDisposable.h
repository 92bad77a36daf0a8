// Lets an object be thrown away (in a bin, or eaten up): it goes back into its pile, or vanishes
// and comes back at its starting place, or is gone for good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

namespace game {

class IDisposeEvents;
class Interactable;
class InteractableCluster;

class InteractableDisposable : public engine::Component {
public:
    // Set in the scene.
    /// Comes back full at its starting place; otherwise it is gone once thrown away.
    bool RespawnAfterDispose = true;

    void Dispose();

    void Start() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    void FindParts();

    engine::Ref<Interactable> interactable_;
    engine::Ref<InteractableCluster> cluster_;
    engine::Ref<IDisposeEvents> disposeEvents_;
    bool found_ = false;
    int disposals_ = 0;
};

}  // namespace game
