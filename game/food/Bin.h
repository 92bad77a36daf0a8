// A bin that swallows what may be thrown away: its lid opens while such a thing hovers over it
// and closes when it leaves; let go there, the thing vanishes in a puff of smoke.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/interaction/IDragAndDropEvents.h"

namespace game {

class Bin : public engine::Component, public IDragAndDropEvents {
public:
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kCloseSeconds = 0.3f;

    // Set in the scene.
    engine::Ref<engine::GameObject> BinTopView;
    engine::Vector3 BinTopRotationOpen{0.f};
    engine::Vector3 BinTopRotationClosed{0.f};
    engine::Vector3 BinTopPositionOpen{0.f};
    engine::Vector3 BinTopPositionClosed{0.f};
    /// The smoke shows this many screen pixels above the bin.
    int ParticlesPosition = 100;

    bool isGarbageBinOpen = false;
    engine::Tween moveTweener;
    engine::Tween rotateTweener;

    void OpenBin();
    void CloseBin();

    void OnDraggingOver(Interactable& interactable) override;
    void OnDragExit(Interactable& interactable) override;
    bool OnDragEndedOverThis(Interactable& interactable) override;

    void ExportState(engine::StateWriter& out) const override;

    /// What goes in: disposable things, and toys and things to wear, which pop back at their
    /// place as food does. Children never; other food, drinks and pouring things keep out.
    static bool Takes(const Interactable& interactable);

private:
    void MoveLid(const engine::Vector3& position, const engine::Vector3& rotation, float seconds,
                 engine::Ease ease);
};

}  // namespace game
