// The row of seven rooms and the current one: moves the camera from room to room (the game is
// paused for the move), fades the ambient light to each room's level, cycles the background
// music, mixes the theatre's instrument tracks while children wear instruments and reports the
// time spent in each room.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/house/MusicInstruments.h"
#include "game/house/RoomController.h"
#include "game/kit/Singleton.h"

namespace game {

class CharacterSelectionDock;

class SceneController : public QuobbleKit::Singleton<SceneController> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr float roomDistance = 9.5f;
    static constexpr int kInstrumentSlots = 5;
    static constexpr int kMusicTracks = 3;
    static constexpr float kMoveSeconds = 1.f;
    static constexpr float kMusicChangeFadeSeconds = 0.5f;
    static constexpr float kInstrumentFadeSeconds = 0.3f;
    static constexpr float kGlowSeconds = 1.f;
    static constexpr const char* kTimeSpentEvent = "TimeSpentInRoom";
    static constexpr const char* kPlayMusic = "PlayMusic";

    // Set in the scene.
    std::vector<engine::Ref<RoomController>> RoomList;
    /// The dock; when the scene leaves it unset, the first dock of the loaded scenes.
    engine::Ref<CharacterSelectionDock> CharacterSelection;
    std::vector<Clip> Musics;
    /// One looping track per instrument, in slot order: drum, guitar, keyboard, tambourine, trumpet.
    std::array<Clip, kInstrumentSlots> TheatreInstruments;
    engine::Ref<engine::MeshRenderer> Glow;

    int actualRoom = 0;
    int previousRoom = 0;
    int actualPlayingInstruments = 0;
    bool isPlayingTheatreInstruments = false;
    double lastPlayingTimestamp = 0.0;
    std::array<engine::Ref<engine::AudioSource>, kInstrumentSlots> theatreInstrumentsSources;
    engine::Ref<engine::AudioSource> backgroundMusic;
    int actualMusicNumber = -1;
    std::shared_ptr<engine::Material> glowMaterial;

    /// The slot of an instrument's track and channel; -1 for a value outside the enumeration.
    static int InstrumentSlot(MusicInstruments instrument);

    RoomController* GetActualRoom() const { return GetRoom(actualRoom); }
    /// Null (and an error line) outside the room list.
    RoomController* GetRoom(int roomNumber) const;
    int GetActualRoomNumber() const { return actualRoom; }

    /// Moves the view by `roomDelta` rooms; a target outside the row is refused after the time
    /// report.
    void ChangeRoom(int roomDelta);
    void SetActualRoomLight(float newIntensityValue);
    void InstrumentWeared(MusicInstruments instrument);
    void InstrumentReleased(MusicInstruments instrument);
    /// Fades the current track out and plays the next one of the cycle (the argument does not
    /// choose it).
    void ChangeMusic(int newMusic);
    void StartCountingTime();
    void SetGlowLight();

    void PlayMusic();
    void SetInstrumentsActive(bool active);
    void SavePlayingTimeAnalytics();

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    engine::AudioSource* InstrumentChannel(MusicInstruments instrument) const;
    engine::Tween FadeMusic(float volume, float seconds);
    CharacterSelectionDock* Dock();

    engine::Tween moveTween_;
    engine::Tween lightTween_;
    engine::Tween glowTween_;
};

}  // namespace game
