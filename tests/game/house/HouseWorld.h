// A small nursery for the house tests: the game manager with its kits, a camera rig, seven rooms
// with their views, and a scene controller with short music and instrument tracks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Context.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/GameManager.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "tests/game/house/HouseRooms.h"

namespace house_test {

inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1,
                                     8000);
}

struct HouseWorld {
    engine::test::TestEngine t;
    game::GameManager* manager = nullptr;
    QuobbleKit::SoundKit* kit = nullptr;
    engine::Camera* camera = nullptr;
    game::SceneController* scene = nullptr;
    std::vector<game::RoomController*> rooms;

    // Music tracks of 1, 1.5 and 2 s; instrument tracks of 2 s.
    explicit HouseWorld(bool start = true) {
        engine::GameObject& root = t.Create("GameManager");
        manager = &root.AddComponent<game::GameManager>();
        kit = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        manager->soundKit = kit;
        manager->analyticsKit = &t.Create("AnalyticsKit", &root).AddComponent<QuobbleKit::AnalyticsKit>();
        manager->SetGameState(game::GameState::Playing);

        engine::GameObject& rig = t.Create("CameraRig");
        engine::GameObject& cam = t.Create("Main Camera", &rig);
        cam.tag = engine::Camera::kMainCameraTag;
        cam.transform().SetLocalPosition({0.f, 4.4f, 0.f});
        camera = &cam.AddComponent<engine::Camera>();

        // Built inactive so that the fields are set before anything starts.
        scene = &AddRooms(t, 7, rooms, "View");
        scene->Musics = {Clip("Music0", 1.0), Clip("Music1", 1.5), Clip("Music2", 2.0)};
        const char* instruments[] = {"Drum", "Guitar", "Keyboard", "Tambourine", "Trumpet"};
        for (int i = 0; i < 5; ++i)
            scene->TheatreInstruments[static_cast<size_t>(i)] = Clip(instruments[i], 2.0);
        if (start) Start();
    }

    void Start() {
        scene->gameObject().SetActive(true);
        t.StepFrames(1);
    }

    engine::RenderSettings& lighting() { return t.context().Get<engine::Renderer>()->settings(); }
    const std::deque<engine::AnalyticsEvent>& events() {
        return t.context().Get<engine::Analytics>()->events();
    }
    game::GameState state() const { return manager->gameState(); }
    float cameraX() const { return camera->transform().localPosition().x; }
    std::string musicName() const {
        auto* music = scene->backgroundMusic.get();
        return music && music->clip() ? music->clip()->name() : std::string();
    }
    engine::AudioSource& instrument(int slot) {
        return *scene->theatreInstrumentsSources[static_cast<size_t>(slot)];
    }
    /// Walks to `room` one move at a time, each move finished.
    void GoTo(int room) {
        while (scene->actualRoom != room) {
            scene->ChangeRoom(room > scene->actualRoom ? 1 : -1);
            t.StepSeconds(1.05);
        }
    }
};

}  // namespace house_test
