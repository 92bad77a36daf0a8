/*
 * Passes a drag that begins here to a pile, which releases a member with the same pointer event.
 * The grab object is switched off before the release, and a tween sequence linked to this
 * component switches it back on after 0.3 seconds.
 */
#include "game/interaction/DragAndDropFromCluster.h"

#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/ReceiverCluster.h"

namespace game {

void DragAndDropFromCluster::Start() {
    touchCollider_ = GetComponent<engine::TouchCollider>();
}

void DragAndDropFromCluster::OnBeginDrag(engine::PointerEventData& eventData) {
    ReceiverCluster* pile = Cluster.get();
    if (!pile || pile->IsClosed() || !InteractableDragAndDrop::DragsMayBegin(context())) return;
    gameObject().SetActive(false);
    pile->ReleaseInteractableCluster(eventData);
    if (engine::TweenManager* tweens = engine::tween::ManagerOf(gameObject())) {
        engine::Sequence wait = tweens->CreateSequence();
        wait.AppendInterval(kGrabLockSeconds).AppendCallback([this] { gameObject().SetActive(true); });
        wait.SetLink(this);
    }
}

}  // namespace game
