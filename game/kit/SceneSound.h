// The play scene's catalogue of shared clips: one named slot per sound, filled by the scene.
// Props, characters and buttons play them through the sound kit.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/kit/Singleton.h"

namespace game {

class SceneSound : public QuobbleKit::Singleton<SceneSound> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Set in the scene.
    Clip GenericButton;
    Clip OpenWindow;
    Clip CloseWindow;
    Clip ParentalGateWrongButton;
    Clip ChangeRoom;
    std::vector<Clip> KidNormalSounds;
    Clip KidHappy;
    Clip KidDrinking;
    Clip KidEating;
    Clip KidSleeping;
    Clip OpenDoor;
    Clip CloseDoor;
    Clip OnTapSound;
    Clip OnSuccess;
    Clip OnCharacterCaptured;
    Clip OnSmoke;
    Clip OnDrag;
    Clip OnDrop;
    Clip OnWaterCharacter;
    Clip OnBucketRefilling;
    Clip OnTreeTremble;
    Clip OnBirdAppears;
    Clip OnWateringPlants;
    Clip BusHorn;
    Clip ChildrenPlaying;
    Clip OnTrainStarted;
    Clip OnMagicWandTouched;
    Clip OnRobotEnabled;
    Clip OnTheatreOpen;
    Clip OnSkateRolling;
    Clip OnLiquidRefill;
    Clip OnFoodRefill;
    Clip JarRefill;
    Clip OnFaucetTap;
    Clip OnOvenFinished;
    Clip OnTapMobile;
    Clip OnTapAlarmClock;
    Clip BedRocking;
    Clip OnTapSoap;
    Clip ToiletFlush;
    Clip FrogRibbit;

    /// The single-clip slots by name, in catalogue order (KidNormalSounds is apart).
    struct Slot {
        const char* name;
        Clip SceneSound::*clip;
    };
    static std::span<const Slot> Slots();

    /// Plays a clip on the sound kit's effect channels; nothing without a kit or a clip.
    static void PlaySfx(const Clip& clip);

    void ExportState(engine::StateWriter& out) const override;
};

}  // namespace game
