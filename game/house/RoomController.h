// One room of the nursery: its visible geometry, its ambient light level, the characters that
// belong to it and the looping sounds it owns, which fall silent while the room is out of view.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Character;

class RoomController : public engine::Component {
public:
    static constexpr float kSoundFadeSeconds = 0.5f;

    // Set in the scene.
    engine::Ref<engine::GameObject> RoomView;
    int RoomNumber = 0;
    float RoomLightIntensity = 1.f;
    /// The warm glow overlay shows here as the light dims.
    bool HasGlow = false;
    /// The theatre, where the worn instruments play together.
    bool IsTheatre = false;

    std::vector<engine::Ref<Character>> RoomCharacters;
    std::vector<engine::Ref<engine::AudioSource>> RoomAudioSources;

    void OnRoomEntered();
    void OnRoomExited();
    void AddAudioSource(engine::AudioSource* source);
    void RemoveAudioSource(engine::AudioSource* source);

    /// The character now belongs to this room: it moves under the room's node and learns the
    /// room's number.
    void OnCharacterJoined(Character& character);
    void OnCharacterLeft(Character& character);

    /// Names of the scene objects of the characters still in the room, in joining order.
    std::vector<std::string> CharacterNames() const;

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void FadeSources(float volume);
};

}  // namespace game
