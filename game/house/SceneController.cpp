/*
 * Keeps the number of the current room and drives view, light and sound from it. ChangeRoom
 * updates actualRoom at once, starts the camera and light tweens, and tidies up the room it left
 * when the camera arrives. Music is a chain: PlayMusic starts a track and schedules itself for
 * that track's end. The theatre instruments break into this chain by fading the track out and
 * cancelling the pending call, and later pick it up again. Start creates the instrument channels,
 * so it has to run before an instrument can be heard.
 */
#include "game/house/SceneController.h"

#include <algorithm>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameManager.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"

namespace game {

namespace {

// Null without a GameManager or its sound kit; the callers then play nothing.
QuobbleKit::SoundKit* Kit() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->soundKit.get() : nullptr;
}

}  // namespace

// The slots are spelled out instead of cast from the enumeration, so the order of the channel and
// clip arrays does not depend on the enumerators' values.
int SceneController::InstrumentSlot(MusicInstruments instrument) {
    switch (instrument) {
        case MusicInstruments::DRUM:
            return 0;
        case MusicInstruments::GUITAR:
            return 1;
        case MusicInstruments::KEYBOARD:
            return 2;
        case MusicInstruments::TAMBOURINE:
            return 3;
        case MusicInstruments::TRUMPET:
            return 4;
    }
    return -1;
}

void SceneController::Start() {
    glowMaterial = Glow ? Glow->sharedMaterial() : nullptr;
    // PlayMusic steps forward before it plays, so -1 makes track 0 the first.
    actualMusicNumber = -1;
    PlayMusic();
    // Room 0 is the one shown first and is skipped. The others are sent out in full, because their
    // own Start hides the view but leaves the sounds at their volume.
    for (size_t i = 1; i < RoomList.size(); ++i)
        if (RoomList[i]) RoomList[i]->OnRoomExited();
    if (QuobbleKit::SoundKit* kit = Kit())
        for (auto& channel : theatreInstrumentsSources) channel = kit->CreateEmptyChannel();
}

RoomController* SceneController::GetRoom(int roomNumber) const {
    if (roomNumber < 0 || roomNumber >= static_cast<int>(RoomList.size()) || !RoomList[roomNumber]) {
        engine::Log::Error("SceneController: there is no room " + std::to_string(roomNumber) + " in " +
                           gameObject().path());
        return nullptr;
    }
    return RoomList[roomNumber].get();
}

void SceneController::ChangeRoom(int roomDelta) {
    // Has to come before actualRoom changes: the report names actualRoom as the room where the
    // time was spent.
    SavePlayingTimeAnalytics();
    const int target = actualRoom + roomDelta;
    // From the last of seven rooms, 6, a delta of 1 gives 7 and nothing moves; a delta of 0 is
    // refused too.
    if (target < 0 || target >= static_cast<int>(RoomList.size()) || target == actualRoom) return;
    RoomController* room = RoomList[target].get();
    if (!room) {
        engine::Log::Error("SceneController: room " + std::to_string(target) + " is missing in " +
                           gameObject().path());
        return;
    }
    // While instruments are worn, entering a theatre starts their tracks and any other room brings
    // the music back. The flag itself stays set, so a return to the theatre starts the tracks
    // again.
    if (isPlayingTheatreInstruments) SetInstrumentsActive(room->IsTheatre);
    // A move still under way gives way to this one; its room is left by the new move's end.
    if (moveTween_.IsActive() && RoomList[previousRoom] && previousRoom != target)
        RoomList[previousRoom]->OnRoomExited();
    moveTween_.Kill();
    // finish reads previousRoom when the camera arrives, so a room still waiting there had to be
    // exited above before this overwrites it. Going from 1 to 2 and on to 3 in mid-move exits 1 at
    // once and leaves 2 to finish; turning back to 1 spares it, as it is about to be entered.
    previousRoom = actualRoom;
    actualRoom = target;
    // The new room is switched on before the camera moves and the old one off after it, so both
    // are visible during the slide.
    room->OnRoomEntered();
    if (GameManager* manager = GameManager::instance()) manager->SetGameState(GameState::Paused);

    const float level = room->RoomLightIntensity;
    // Both fades would write the same ambientLight, so the older one has to stop first.
    lightTween_.Kill();
    auto* renderer = context().Get<engine::Renderer>();
    if (auto* tweens = engine::tween::ManagerOf(gameObject()); renderer && tweens)
        lightTween_ =
            tweens
                ->To(renderer->settings().ambientLight, engine::Color(level, level, level, 1.f), kMoveSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLink(this);

    // Run by the camera tween at its end, or directly when there is no camera, so that the pause
    // set above is lifted either way.
    auto finish = [this] {
        if (RoomController* left = previousRoom >= 0 && previousRoom < static_cast<int>(RoomList.size())
                                       ? RoomList[previousRoom].get()
                                       : nullptr)
            left->OnRoomExited();
        if (CharacterSelectionDock* dock = Dock()) dock->OnRoomChanged();
        GameManager* manager = GameManager::instance();
        // A state other than Paused was set by someone else during the move and is kept.
        if (manager && manager->gameState() == GameState::Paused) manager->SetGameState(GameState::Playing);
    };
    if (engine::Camera* camera = engine::Camera::main(context())) {
        // The goal is worked out from the room number, not from where the camera is now, so an
        // interrupted move adds no error: room 3 is at 3 * 9.5 = 28.5.
        moveTween_ = engine::tween::LocalMoveX(camera->transform(), static_cast<float>(target) * roomDistance,
                                               kMoveSeconds)
                         .SetEase(engine::Ease::InOutQuad)
                         .SetLink(this)
                         .OnComplete(finish);
    } else {
        engine::Log::Error("SceneController: no main camera to move to room " + std::to_string(target));
        finish();
    }
    // The dock shuts at once, without its closing sound.
    CharacterSelectionDock* dock = Dock();
    if (CharacterSelectionDockSlider* slider = dock ? dock->slider.get() : nullptr) slider->CloseDock(false);
}

// The search is repeated as long as none is found, and the result may still be null.
CharacterSelectionDock* SceneController::Dock() {
    if (!CharacterSelection)
        CharacterSelection = context().scenes().FindFirstObjectOfType<CharacterSelectionDock>();
    return CharacterSelection.get();
}

void SceneController::SetActualRoomLight(float newIntensityValue) {
    // A room fade still running would overwrite the new level.
    lightTween_.Kill();
    // The level is the ambient colour; the scene's ambient intensity stays its base fill, so that
    // a dimmed room is not dimmed twice and the other rooms keep their own light.
    if (auto* renderer = context().Get<engine::Renderer>())
        renderer->settings().ambientLight =
            engine::Color(newIntensityValue, newIntensityValue, newIntensityValue, 1.f);
    // Kept in the room, so that ChangeRoom fades back to this level on the next visit and
    // SetGlowLight can work from it.
    if (RoomController* room = GetActualRoom()) room->RoomLightIntensity = newIntensityValue;
}

engine::AudioSource* SceneController::InstrumentChannel(MusicInstruments instrument) const {
    const int slot = InstrumentSlot(instrument);
    if (slot < 0) {
        engine::Log::Error("SceneController: no theatre track for instrument " +
                           std::to_string(static_cast<int>(instrument)));
        return nullptr;
    }
    return theatreInstrumentsSources[static_cast<size_t>(slot)].get();
}

void SceneController::InstrumentWeared(MusicInstruments instrument) {
    // The first wear starts the tracks together but silent, and a wear then just raises its own
    // channel, which keeps the instruments in step. Drum then trumpet: the first call starts the
    // loops and sets slot 0 to 1, the second only sets slot 4 to 1.
    if (actualPlayingInstruments <= 0) {
        // More releases than wears leave the count below zero; this wear starts afresh.
        actualPlayingInstruments = 0;
        isPlayingTheatreInstruments = true;
        SetInstrumentsActive(true);
        for (const auto& channel : theatreInstrumentsSources)
            if (channel) channel->volume = 0.f;
    }
    if (engine::AudioSource* channel = InstrumentChannel(instrument)) channel->volume = 1.f;
    ++actualPlayingInstruments;
}

void SceneController::InstrumentReleased(MusicInstruments instrument) {
    --actualPlayingInstruments;
    // With a drum and a guitar worn, releasing the drum takes the count from 2 to 1 and mutes slot
    // 0; releasing the guitar takes it to 0, which stops the tracks and brings the music back.
    if (actualPlayingInstruments <= 0) {
        isPlayingTheatreInstruments = false;
        SetInstrumentsActive(false);
    }
    if (engine::AudioSource* channel = InstrumentChannel(instrument)) channel->volume = 0.f;
}

// Returns the tween so that a caller can attach what happens at the end; with no music source the
// tween is empty.
engine::Tween SceneController::FadeMusic(float volume, float seconds) {
    engine::AudioSource* music = backgroundMusic.get();
    if (!music) return {};
    // Only the latest fade counts: an earlier one's end (a pause, a stop) must not follow it.
    engine::tween::Kill(*music);
    return engine::tween::Fade(*music, volume, seconds).SetLink(this);
}

void SceneController::SetInstrumentsActive(bool active) {
    QuobbleKit::SoundKit* kit = Kit();
    if (active) {
        // The callback holds its own reference, so it pauses the source that was faded even if
        // backgroundMusic has changed by then.
        FadeMusic(0.f, kInstrumentFadeSeconds).OnComplete([music = backgroundMusic] {
            if (music) music->Pause();
        });
        // Otherwise the next track of the cycle would start over the instruments.
        CancelInvoke(kPlayMusic);
        for (int slot = 0; slot < kInstrumentSlots; ++slot) {
            engine::AudioSource* channel = theatreInstrumentsSources[static_cast<size_t>(slot)].get();
            if (!channel || !kit) continue;
            // The volume marks which instruments are worn. A channel that was silent is silenced
            // again after PlayClip, so that on a return to the theatre the unworn ones stay mute.
            const float volume = channel->volume;
            kit->PlayClip(TheatreInstruments[static_cast<size_t>(slot)], channel);
            if (volume == 0.f) channel->volume = 0.f;
            channel->loop = true;
        }
        return;
    }
    if (engine::AudioSource* music = backgroundMusic.get()) {
        music->UnPause();
        FadeMusic(1.f, kInstrumentFadeSeconds);
        if (music->clip()) {
            // The pending call was cancelled when the instruments took over, so the rest of the
            // track is timed anew: a 90 s clip paused at 30 s hands over in 60 s. Cancelling first
            // keeps a single call pending if this runs twice.
            CancelInvoke(kPlayMusic);
            Invoke(kPlayMusic, std::max(0.0, music->clip()->length() - music->time()),
                   [this] { PlayMusic(); });
        } else {
            PlayMusic();
        }
    }
    for (const auto& channel : theatreInstrumentsSources)
        if (channel) channel->Stop();
}

void SceneController::PlayMusic() {
    // A direct call, as from ChangeMusic, must not leave the old track's scheduled call behind to
    // cut the new one short.
    CancelInvoke(kPlayMusic);
    QuobbleKit::SoundKit* kit = Kit();
    if (!kit) return;
    // A track missing from the scene is passed over, so that the cycle goes on with the others.
    for (int tries = 0; tries < kMusicTracks; ++tries) {
        // With three tracks the number runs 0, 1, 2, 0. One full round without a usable clip ends
        // the loop with nothing playing and nothing scheduled.
        actualMusicNumber = actualMusicNumber >= kMusicTracks - 1 ? 0 : actualMusicNumber + 1;
        const Clip clip = actualMusicNumber < static_cast<int>(Musics.size())
                              ? Musics[static_cast<size_t>(actualMusicNumber)]
                              : nullptr;
        // A clip of no length would also schedule the next call without delay.
        if (!clip || clip->length() <= 0.0) {
            engine::Log::Error("SceneController: music track " + std::to_string(actualMusicNumber) +
                               " is missing in " + gameObject().path());
            continue;
        }
        backgroundMusic =
            kit->PlayClip(clip, kit->FindFreeAudioSource(QuobbleKit::SoundKitChannel::MUSIC_CHANNEL));
        Invoke(kPlayMusic, clip->length(), [this] { PlayMusic(); });
        return;
    }
}

void SceneController::ChangeMusic(int newMusic) {
    (void)newMusic;  // the next track of the cycle plays, as the radio expects
    engine::AudioSource* music = backgroundMusic.get();
    if (!music) {
        PlayMusic();
        return;
    }
    // The next track waits for the end of this fade. The callback keeps the old source, since
    // PlayMusic puts another in backgroundMusic.
    FadeMusic(0.f, kMusicChangeFadeSeconds)
        .OnComplete([this, music = engine::Ref<engine::AudioSource>(music)] {
            if (music) {
                music->Stop();
                // The fade left the volume at 0; it is restored so that a later clip on this
                // source can be heard.
                music->volume = 1.f;
            }
            PlayMusic();
        });
}

void SceneController::StartCountingTime() {
    lastPlayingTimestamp = context().clock().time();
}

void SceneController::SavePlayingTimeAnalytics() {
    const double now = context().clock().time();
    const double elapsed = now - lastPlayingTimestamp;
    // Moved on even when nothing can be posted, so that the reports join without gap or overlap:
    // counting from 5 s, calls at 12 s and 20 s give 7 and 8.
    lastPlayingTimestamp = now;
    GameManager* manager = GameManager::instance();
    if (QuobbleKit::AnalyticsKit* analytics = manager ? manager->analyticsKit.get() : nullptr)
        analytics->Post(kTimeSpentEvent, {{"RoomNumber", std::to_string(actualRoom)},
                                          {"TimeSpent", static_cast<float>(elapsed)}});
}

void SceneController::SetGlowLight() {
    if (!glowMaterial) return;
    const RoomController* room = GetActualRoom();
    // The darker the room, the stronger the glow: an intensity of 0.9 gives 0 and 0.4 gives 0.6.
    // It reads the stored level, so a new level has to be set before this is called.
    const float alpha = room && room->HasGlow ? (0.9f - room->RoomLightIntensity) * 1.2f : 0.f;
    glowTween_.Kill();
    if (auto* tweens = engine::tween::ManagerOf(gameObject()))
        glowTween_ = engine::tween::Fade(*tweens, glowMaterial, alpha, kGlowSeconds, "_TintColor")
                         .SetEase(engine::Ease::InOutQuad)
                         .SetLink(this);
}

void SceneController::ExportState(engine::StateWriter& out) const {
    out.Field("actualRoom", actualRoom);
    out.Field("previousRoom", previousRoom);
    out.Field("actualMusicNumber", actualMusicNumber);
    out.Field("actualPlayingInstruments", actualPlayingInstruments);
    out.Field("isPlayingTheatreInstruments", isPlayingTheatreInstruments);
    out.Field("lastPlayingTimestamp", lastPlayingTimestamp);
}

}  // namespace game
