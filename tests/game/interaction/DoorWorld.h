// A cupboard for the door tests: a camera with the world's touch raycaster, the game manager
// with its sound kit, the scene's sound catalogue, and a cupboard whose door leaf, touch area and
// inside touch area are siblings (so reshaping the touch area leaves the leaf alone).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/GameManager.h"
#include "game/interaction/Door.h"
#include "game/kit/SceneSound.h"
#include "game/kit/SoundKit.h"

namespace door_test {

inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<float>(4000, 0.1f), 1, 8000);  // half a second
}

struct DoorWorld {
    static constexpr int kWidth = 800, kHeight = 600;

    engine::test::TestEngine t{Options()};
    engine::Camera* camera = nullptr;
    QuobbleKit::SoundKit* kit = nullptr;
    game::SceneSound* sounds = nullptr;
    engine::GameObject* leaf = nullptr;
    engine::GameObject* inside = nullptr;
    game::Door* door = nullptr;

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }

    /// The door starts when `Begin` runs its first frame, so tests can change its fields first.
    DoorWorld() {
        engine::GameObject& cam = t.Create("Main Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        camera = &cam.AddComponent<engine::Camera>();
        cam.AddComponent<engine::TouchRaycaster>();

        engine::GameObject& root = t.Create("GameManager");
        auto& manager = root.AddComponent<game::GameManager>();
        kit = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        manager.soundKit = kit;
        sounds = &t.Create("SceneSound").AddComponent<game::SceneSound>();
        sounds->OpenDoor = Clip("OpenDoor");
        sounds->CloseDoor = Clip("CloseDoor");

        engine::GameObject& cupboard = t.Create("Cupboard");
        cupboard.transform().SetPosition({0.f, 0.f, 6.f});
        leaf = &t.Create("Leaf", &cupboard);
        inside = &t.Create("Inside", &cupboard);
        inside->AddComponent<engine::TouchCollider>();
        engine::GameObject& touch = t.Create("Door", &cupboard);
        touch.AddComponent<engine::TouchCollider>();
        door = &touch.AddComponent<game::Door>();
        door->DoorTransform = leaf;
        door->DetectorsActivatedWhenOpened = {inside};
        door->ColliderPositionClosed = {0.f, 0.f, 0.f};
        door->ColliderScaleClosed = {1.f, 1.f, 1.f};
        door->ColliderPositionOpen = {1.f, 0.f, -0.5f};
        door->ColliderScaleOpen = {0.25f, 1.f, 1.f};
    }

    void Begin() { t.StepFrames(1); }

    /// The engine's click, as a tap on the door's touch area delivers it.
    void Click() {
        engine::PointerEventData data;
        door->OnPointerClick(data);
    }
    /// A real finger: down and up on the door's touch area, each in its own frame.
    void Tap() {
        const engine::Vector3 s = camera->WorldToScreenPoint(door->transform().position());
        auto& events = *t.context().Get<engine::EventSystem>();
        events.InjectPointer(0, engine::PointerPhase::Down, {s.x, s.y});
        t.StepFrames(1);
        events.InjectPointer(0, engine::PointerPhase::Up, {s.x, s.y});
        t.StepFrames(1);
    }

    float leafYaw() const {
        const float y = leaf->transform().localEulerAngles().y;
        return y > 180.f ? y - 360.f : y;  // a little past closed reads as slightly negative
    }
    /// Names of the clips the effect channels are playing now.
    std::multiset<std::string> playing() const {
        std::multiset<std::string> names;
        for (const auto& channel : kit->sfxChannels)
            if (channel && channel->isPlaying() && channel->clip()) names.insert(channel->clip()->name());
        return names;
    }
    /// Lets every sound end, so the next check sees only new ones.
    void Quiet() { t.StepSeconds(1.0); }
};

}  // namespace door_test
