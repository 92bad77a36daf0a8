/*
 * Runs a timed sweep: CheckRooms gathers the Interactables of the scene, IsLost tests them against
 * the bounds of their home room, and BringBack returns the lost ones. HomeOf finds that home by
 * parent for characters and by starting position for draggable things, refreshing the cached rooms
 * on its way. The pointer it returns leads into rooms_, so it holds only until that cache is
 * rebuilt.
 */
#include "game/house/SafetyNet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StateWriter.h"
#include "game/characters/Character.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/InteractableWearable.h"

namespace game {

namespace {

std::string Where(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

bool SafetyNet::IsParked(const Interactable& interactable) {
    return interactable.GetBusy() || IsPutAway(interactable);
}

// The first test that holds decides. A component the thing lacks is passed over, so an active
// object with none of them counts as free.
bool SafetyNet::IsPutAway(const Interactable& interactable) {
    if (!interactable.gameObject().activeInHierarchy()) return true;
    if (const InteractableDragAndDrop* dnd = interactable.DragAndDrop.get(); dnd && dnd->IsDragging)
        return true;
    if (const InteractableStorable* s = interactable.InteractableStorable.get(); s && s->IsStored())
        return true;
    if (const InteractableCluster* c = interactable.InteractableCluster.get(); c && c->IsInCluster())
        return true;
    if (const InteractableWearable* w = interactable.InteractableWearable.get(); w && w->IsWeared())
        return true;
    if (const Character* child = interactable.InteractableCharacter.get(); child && child->IsCaptured)
        return true;
    // Moved by code or a tween, not by physics: something holds it where it is.
    if (const engine::Rigidbody* body = interactable.Rigidbody.get(); body && body->isKinematic())
        return true;
    return false;
}

void SafetyNet::Update() {
    sinceCheck_ += context().clock().deltaTime();
    if (sinceCheck_ < kCheckSeconds) return;
    // The remainder is dropped, not carried over: at 0.4 s a frame the rounds come every 1.2 s,
    // and one very long frame gives one round, not several.
    sinceCheck_ = 0.f;
    CheckRooms();
}

void SafetyNet::ReadRooms() {
    const SceneController* house = SceneController::instance();
    if (!house) {
        // With no rooms HomeOf finds no home, so nothing counts as lost.
        rooms_.clear();
        return;
    }
    // Rooms do not move: their space is read once.
    if (rooms_.size() == house->RoomList.size()) return;
    rooms_.clear();
    for (const engine::Ref<RoomController>& room : house->RoomList)
        if (room) rooms_.push_back({room.get(), RoomBounds::Of(*room)});
}

const SafetyNet::Room* SafetyNet::HomeOf(const Interactable& thing) {
    ReadRooms();
    if (thing.InteractableCharacter) {
        // A child belongs to the room that has it, wherever the finger left it.
        const RoomController* holder = thing.gameObject().GetComponentInParent<RoomController>();
        // The holder must be in the house's list and have valid bounds; otherwise the child has no
        // home and is left where it is.
        for (const Room& r : rooms_)
            if (r.room.get() == holder && r.bounds.valid) return &r;
        return nullptr;
    }
    // A thing belongs where it started, whichever room's node it hangs under now.
    const InteractableDragAndDrop* dnd = thing.DragAndDrop.get();
    if (!dnd) return nullptr;
    // Holds includes the edges, so a starting place on an edge shared by two rooms goes to the
    // earlier one in the list.
    for (const Room& r : rooms_)
        if (r.room && r.bounds.valid && r.bounds.Holds(dnd->GetInitialPosition())) return &r;
    return nullptr;
}

bool SafetyNet::IsLost(const Interactable& thing) {
    // Parked things are let off before any position is read, since a held or stored one may
    // rightly be outside its room.
    if (IsParked(thing)) return false;
    const Room* home = HomeOf(thing);
    // With inner x from -4 to 4, a thing at x 4.1 is lost, while one high above the room is not,
    // because Holds has no upper limit.
    return home && !home->bounds.Holds(thing.transform().position());
}

void SafetyNet::CheckRooms() {
    // The list is complete before anything is brought back, because BringBack can reparent a child
    // and so change the tree being walked.
    found_.clear();
    const engine::Scene& scene = gameObject().scene();
    for (int r = 0; r < scene.rootCount(); ++r)
        scene.GetRoot(r)->GetComponentsInChildren<Interactable>(found_);
    // IsLost is true only when there is a home, so the second HomeOf call has one to return.
    for (Interactable* thing : found_)
        if (IsLost(*thing)) BringBack(*thing, *HomeOf(*thing));
}

void SafetyNet::BringBack(Interactable& thing, const Room& home) {
    const engine::Vector3 at = thing.transform().position();
    Character* child = thing.InteractableCharacter.get();
    RoomController* room = home.room.get();
    if (!child || !room) {
        engine::Log::Info("SafetyNet: " + thing.gameObject().path() + " left its room at " + Where(at) +
                          " and comes back to its place");
        thing.DieAndRespawn();
        ++returnedCount;
        return;
    }
    engine::Log::Info("SafetyNet: " + thing.gameObject().path() + " left its room at " + Where(at) +
                      " and comes back to the middle of it");
    thing.Die();
    thing.Respawn();
    // Set after Respawn, so that this position is the one that stays. With inner x from -4 to 4
    // and floorBottom at -0.2, Middle gives x 0 and y 1.3.
    thing.transform().SetPosition(home.bounds.Middle());
    // In this room's list, and in no other.
    for (const Room& other : rooms_)
        if (other.room && other.room.get() != room) other.room->OnCharacterLeft(*child);
    const bool listed = std::any_of(room->RoomCharacters.begin(), room->RoomCharacters.end(),
                                    [&](const engine::Ref<Character>& c) { return c.get() == child; });
    // A child already listed is not joined again, which would list it twice.
    if (!listed) room->OnCharacterJoined(*child);
    ++returnedCount;
}

void SafetyNet::ExportState(engine::StateWriter& out) const {
    out.Field("returnedCount", returnedCount);
}

}  // namespace game
