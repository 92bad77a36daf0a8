#include "game/house/SafetyNet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    if (!interactable.gameObject().activeInHierarchy() || interactable.GetBusy()) return true;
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
    sinceCheck_ = 0.f;
    CheckRooms();
}

void SafetyNet::CheckRooms() {
    const SceneController* house = SceneController::instance();
    if (!house) return;
    // Rooms do not move: their space is read once.
    if (bounds_.size() != house->RoomList.size()) {
        bounds_.clear();
        for (const engine::Ref<RoomController>& room : house->RoomList)
            bounds_.push_back(room ? RoomBounds::Of(*room) : RoomBounds{});
    }
    for (size_t i = 0; i < house->RoomList.size(); ++i)
        if (RoomController* room = house->RoomList[i].get(); room && bounds_[i].valid)
            CheckRoom(*room, bounds_[i]);
}

void SafetyNet::CheckRoom(RoomController& room, const RoomBounds& bounds) {
    found_.clear();
    room.gameObject().GetComponentsInChildren<Interactable>(found_);
    for (Interactable* thing : found_) {
        if (IsParked(*thing) || bounds.Holds(thing->transform().position())) continue;
        BringBack(*thing, room, bounds);
    }
}

void SafetyNet::BringBack(Interactable& thing, RoomController& room, const RoomBounds& bounds) {
    const engine::Vector3 at = thing.transform().position();
    Character* child = thing.InteractableCharacter.get();
    if (!child) {
        const InteractableDragAndDrop* dnd = thing.DragAndDrop.get();
        if (!dnd || !bounds.Holds(dnd->GetInitialPosition())) return;  // no place of its own in this room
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
    thing.transform().SetPosition(bounds.Middle());
    // In this room's list, and in no other.
    if (const SceneController* house = SceneController::instance())
        for (const engine::Ref<RoomController>& other : house->RoomList)
            if (other && other.get() != &room) other->OnCharacterLeft(*child);
    const bool listed = std::any_of(room.RoomCharacters.begin(), room.RoomCharacters.end(),
                                    [&](const engine::Ref<Character>& c) { return c.get() == child; });
    if (!listed) room.OnCharacterJoined(*child);
    ++returnedCount;
}

void SafetyNet::ExportState(engine::StateWriter& out) const {
    out.Field("returnedCount", returnedCount);
}

}  // namespace game
