/*
 * Switches a room's view and its looping sounds together, and keeps the list of the characters in
 * it. SceneController calls the entered and exited pair as the current room changes; both end in
 * FadeSources, which moves the volumes and stops no source. Joining and leaving are not mirror
 * images: a join reparents the character and writes its room number, while leaving just drops it
 * from the list.
 */
#include "game/house/RoomController.h"

#include "engine/core/StateWriter.h"
#include "engine/tween/PropertyTweens.h"
#include "game/characters/Character.h"
#include "game/house/SceneController.h"

namespace game {

// Without a SceneController no room counts as current, so the view is hidden. The sounds are not
// touched here.
void RoomController::Start() {
    SceneController* scene = SceneController::instance();
    const bool current = scene && scene->GetActualRoomNumber() == RoomNumber;
    if (!current && RoomView) RoomView->SetActive(false);
}

void RoomController::OnRoomEntered() {
    if (RoomView) RoomView->SetActive(true);
    FadeSources(1.f);
}

void RoomController::OnRoomExited() {
    if (RoomView) RoomView->SetActive(false);
    FadeSources(0.f);
}

void RoomController::FadeSources(float volume) {
    for (const auto& source : RoomAudioSources)
        if (engine::AudioSource* s = source.get()) {
            // A fade the other way that is still running must not win afterwards.
            engine::tween::Kill(*s);
            engine::tween::Fade(*s, volume, kSoundFadeSeconds);
        }
}

void RoomController::AddAudioSource(engine::AudioSource* source) {
    if (source) RoomAudioSources.emplace_back(source);
}

void RoomController::RemoveAudioSource(engine::AudioSource* source) {
    // Matching entries go together, so a source added twice is gone after one call.
    std::erase_if(RoomAudioSources,
                  [&](const engine::Ref<engine::AudioSource>& r) { return r.get() == source; });
}

// There is no check for a character already listed: a second join would add a second entry, so
// SafetyNet looks through the list before it calls this.
void RoomController::OnCharacterJoined(Character& character) {
    character.transform().SetParent(&transform());
    character.ActualRoomNumber = RoomNumber;
    RoomCharacters.emplace_back(&character);
}

void RoomController::OnCharacterLeft(Character& character) {
    // Entries whose character no longer exists are swept out on the same pass.
    std::erase_if(RoomCharacters,
                  [&](const engine::Ref<Character>& r) { return !r || r.get() == &character; });
}

std::vector<std::string> RoomController::CharacterNames() const {
    std::vector<std::string> names;
    for (const auto& character : RoomCharacters)
        if (const Character* c = character.get()) names.push_back(c->gameObject().name);
    return names;
}

void RoomController::ExportState(engine::StateWriter& out) const {
    out.Field("RoomNumber", RoomNumber);
    out.Field("RoomLightIntensity", RoomLightIntensity);
    out.Field("viewActive", RoomView && RoomView->activeSelf());
    out.Begin("RoomCharacters", true);
    for (const auto& name : CharacterNames()) out.Field("", name);
    out.End();
    out.Field("RoomAudioSources", static_cast<int>(RoomAudioSources.size()));
}

}  // namespace game
