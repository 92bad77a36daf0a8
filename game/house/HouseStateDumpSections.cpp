/*
 * Registers two callbacks with the run's dump registry when the component wakes and takes them out
 * again when it is destroyed. Nothing is collected in between: each callback reads the scene at
 * the moment a dump is written.
 */
#include "game/house/HouseStateDumpSections.h"

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "game/house/SceneController.h"

namespace game {

namespace {

// Looked up at each dump, so that a dump never reads a scene that has gone.
SceneController* Controller(engine::Context& context) {
    return context.scenes().FindFirstObjectOfType<SceneController>();
}

}  // namespace

void HouseStateDumpSections::Awake() {
    sections_ = context().Get<engine::StateSections>();
    if (!sections_) return;  // no dump in this run
    // The callbacks hold the context, not this component, and find the controller through it.
    engine::Context* context = &this->context();
    sections_->Add("room", [context](engine::StateWriter& out) {
        if (SceneController* scene = Controller(*context)) {
            out.Field("number", scene->GetActualRoomNumber());
            out.Field("previous", scene->previousRoom);
            if (const RoomController* room = scene->GetActualRoom())
                out.Field("lightIntensity", room->RoomLightIntensity);
            out.Field("music", scene->actualMusicNumber);
            out.Field("playingInstruments", scene->actualPlayingInstruments);
        }
    });
    sections_->Add("rooms", [context](engine::StateWriter& out) {
        // The list is opened before the lookup and closed after it, so without a scene this
        // section is an empty list, while `room` then has no fields.
        out.Begin("list", true);
        if (SceneController* scene = Controller(*context))
            for (const auto& room : scene->RoomList) {
                if (!room) continue;
                out.Begin("");
                out.Field("number", room->RoomNumber);
                // False both for a hidden view and for a room that has none.
                out.Field("viewActive", room->RoomView && room->RoomView->activeSelf());
                out.Begin("characters", true);
                for (const auto& name : room->CharacterNames()) out.Field("", name);
                out.End();
                out.End();
            }
        out.End();
    });
}

void HouseStateDumpSections::OnDestroy() {
    // The saved pointer is compared with the present registry before it is used, so a registry
    // that was replaced or removed in the meantime is not touched.
    if (sections_ && context().Get<engine::StateSections>() == sections_)
        for (const char* name : kNames) sections_->Remove(name);
    sections_ = nullptr;
}

}  // namespace game
