/*
 * Pairs each single-clip field with its name in one table, so that the state export can walk the
 * fields in a loop, and passes effect clips on to the sound kit. The table holds member pointers,
 * not clips, so one copy serves any instance and shows whatever that instance's fields hold at the
 * time.
 */
#include "game/kit/SceneSound.h"

#include <array>

#include "engine/core/StateWriter.h"
#include "game/app/GameManager.h"

namespace game {

std::span<const SceneSound::Slot> SceneSound::Slots() {
    // The size must match the number of entries. A larger one would leave trailing slots with a
    // null name and a null member pointer, which ExportState would then dereference; a smaller one
    // does not compile. The array is static, so the returned span stays valid after the call.
    static const std::array<Slot, 40> slots{{
        {"GenericButton", &SceneSound::GenericButton},
        {"OpenWindow", &SceneSound::OpenWindow},
        {"CloseWindow", &SceneSound::CloseWindow},
        {"ParentalGateWrongButton", &SceneSound::ParentalGateWrongButton},
        {"ChangeRoom", &SceneSound::ChangeRoom},
        {"KidHappy", &SceneSound::KidHappy},
        {"KidDrinking", &SceneSound::KidDrinking},
        {"KidEating", &SceneSound::KidEating},
        {"KidSleeping", &SceneSound::KidSleeping},
        {"OpenDoor", &SceneSound::OpenDoor},
        {"CloseDoor", &SceneSound::CloseDoor},
        {"OnTapSound", &SceneSound::OnTapSound},
        {"OnSuccess", &SceneSound::OnSuccess},
        {"OnCharacterCaptured", &SceneSound::OnCharacterCaptured},
        {"OnSmoke", &SceneSound::OnSmoke},
        {"OnDrag", &SceneSound::OnDrag},
        {"OnDrop", &SceneSound::OnDrop},
        {"OnWaterCharacter", &SceneSound::OnWaterCharacter},
        {"OnBucketRefilling", &SceneSound::OnBucketRefilling},
        {"OnTreeTremble", &SceneSound::OnTreeTremble},
        {"OnBirdAppears", &SceneSound::OnBirdAppears},
        {"OnWateringPlants", &SceneSound::OnWateringPlants},
        {"BusHorn", &SceneSound::BusHorn},
        {"ChildrenPlaying", &SceneSound::ChildrenPlaying},
        {"OnTrainStarted", &SceneSound::OnTrainStarted},
        {"OnMagicWandTouched", &SceneSound::OnMagicWandTouched},
        {"OnRobotEnabled", &SceneSound::OnRobotEnabled},
        {"OnTheatreOpen", &SceneSound::OnTheatreOpen},
        {"OnSkateRolling", &SceneSound::OnSkateRolling},
        {"OnLiquidRefill", &SceneSound::OnLiquidRefill},
        {"OnFoodRefill", &SceneSound::OnFoodRefill},
        {"JarRefill", &SceneSound::JarRefill},
        {"OnFaucetTap", &SceneSound::OnFaucetTap},
        {"OnOvenFinished", &SceneSound::OnOvenFinished},
        {"OnTapMobile", &SceneSound::OnTapMobile},
        {"OnTapAlarmClock", &SceneSound::OnTapAlarmClock},
        {"BedRocking", &SceneSound::BedRocking},
        {"OnTapSoap", &SceneSound::OnTapSoap},
        {"ToiletFlush", &SceneSound::ToiletFlush},
        {"FrogRibbit", &SceneSound::FrogRibbit},
    }};
    return slots;
}

void SceneSound::PlaySfx(const Clip& clip) {
    // Leaving early keeps an empty clip from taking a channel, which could cut off a sound when
    // all of them are busy.
    if (!clip) return;
    GameManager* manager = GameManager::instance();
    // The kit is looked up on each call, so nothing here holds on to it between sounds.
    if (QuobbleKit::SoundKit* kit = manager ? manager->soundKit.get() : nullptr)
        kit->PlayClip(clip, QuobbleKit::SoundKitChannel::SFX_CHANNEL);
}

void SceneSound::ExportState(engine::StateWriter& out) const {
    // The slots left empty: a filled catalogue writes an empty list.
    out.Begin("emptySlots", true);
    // Applies the member pointer to this object and writes just the names of the slots whose
    // pointer is null.
    for (const Slot& slot : Slots())
        if (!(this->*slot.clip)) out.Field("", slot.name);
    out.End();
    // This field is a list, which a slot cannot point to, so its size is written instead; null
    // clips inside it are counted too.
    out.Field("kidNormalSounds", static_cast<int>(KidNormalSounds.size()));
}

}  // namespace game
