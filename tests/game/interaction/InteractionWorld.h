// A small room for the interaction tests: the game manager with its sound kit and clips, a
// camera with the world's touch raycaster, a floor, and helpers that build toys and receivers
// and move fingers over them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/GameManager.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableFactory.h"
#include "game/interaction/Layers.h"
#include "game/kit/SceneSound.h"
#include "game/kit/SoundKit.h"

namespace interaction_test {

using Journal = std::vector<std::string>;
using engine::Vector2;
using engine::Vector3;

inline constexpr int kReceiverLayer = game::layers::kReceivers;
inline constexpr int kBetweenLayer = game::layers::kBetweenThings;

// Tests tell clips apart by name, so the sound itself is just a constant level.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<float>(800, 0.1f), 1, 8000);
}

/// A receiver that writes "<name>.Over/Exit/Ended" and takes objects when told to.
class RecordingReceiver : public engine::Component, public game::IDragAndDropEvents {
public:
    // Receivers made by one world share its journal, so their lines stand in the order the calls
    // came.
    RecordingReceiver(Journal& journal, bool takes) : takes(takes), journal_(journal) {}
    bool takes;
    int overs = 0;
    // Hovering is only counted and adds no line, so journal comparisons do not depend on how many
    // frames a finger stayed over the receiver.
    void OnDraggingOver(game::Interactable&) override { ++overs; }
    void OnDragExit(game::Interactable&) override { journal_.push_back(gameObject().name + ".Exit"); }
    // The answer is read at each drop, so a test can change `takes` between two drops.
    bool OnDragEndedOverThis(game::Interactable&) override {
        journal_.push_back(gameObject().name + ".Ended");
        return takes;
    }

private:
    Journal& journal_;
};

// With the default size a toy stands on the floor when its centre is at y 0.25.
struct ToyOptions {
    Vector3 size{0.5f, 0.5f, 0.5f};
    bool backToStart = false;
    bool gravity = true;
    int viewLayer = 0;
};

struct InteractionWorld {
    // Owns the scene. The pointers below lead to components living in it, so they are not deleted
    // here and must not be used after the world is gone.
    engine::test::TestEngine t;
    game::GameManager* manager = nullptr;
    QuobbleKit::SoundKit* kit = nullptr;
    game::SceneSound* sounds = nullptr;
    engine::Camera* camera = nullptr;
    Journal journal;

    InteractionWorld() {
        engine::GameObject& root = t.Create("GameManager");
        manager = &root.AddComponent<game::GameManager>();
        kit = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        manager->soundKit = kit;
        manager->SetGameState(game::GameState::Playing);
        sounds = &t.Create("SceneSound").AddComponent<game::SceneSound>();
        // Named after their fields, so a test can tell from a channel's clip name which of the two
        // was played.
        sounds->OnDrag = Clip("OnDrag");
        sounds->OnDrop = Clip("OnDrop");

        engine::GameObject& cam = t.Create("Main Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        cam.transform().SetPosition({0.f, 2.2f, -9.7f});
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = 40.f;
        cam.AddComponent<engine::TouchRaycaster>();
        // A press becomes a drag only after more than a small movement; the drags in the tests go
        // 40 units or further to be clear of it.
        events().SetDragThreshold(10.f);

        engine::GameObject& floor = t.Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y 0.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 40.f});

        // Between-interactables triggers notice each other only.
        auto* physics = t.context().Get<engine::PhysicsWorld>();
        // Switches off the pairs of the between layer with the 31 others. The layer's pair with
        // itself is skipped, as that is the one contact these triggers need.
        for (int layer = 0; layer < 32; ++layer)
            if (layer != kBetweenLayer) physics->IgnoreLayerCollision(kBetweenLayer, layer);
    }

    engine::EventSystem& events() { return *t.context().Get<engine::EventSystem>(); }

    /// A toy standing on the floor at `position`, assembled as the game assembles every movable
    /// thing. `configure` runs before the toy wakes.
    template <class Configure>
    game::Interactable& Toy(const std::string& name, const Vector3& position, const ToyOptions& o,
                            Configure&& configure, engine::GameObject* parent = nullptr) {
        game::InteractableParts parts;
        parts.name = name;
        parts.size = o.size;
        parts.gravity = o.gravity;
        // The touch area takes only width and height from the box; depth plays no part in it.
        parts.touchSize = {o.size.x, o.size.y};
        parts.betweenScale = 1.1f;
        parts.betweenName = "Between";
        parts.backToStart = o.backToStart;
        game::Interactable& interactable = game::MakeInteractable(t.scene(), parent, parts);
        // Position and view layer have to be in place before the toy wakes, since they are what
        // respawning and letting go return it to. The position is a world position even when the
        // toy has a parent.
        interactable.transform().SetPosition(position);
        interactable.View->SetLayer(o.viewLayer);
        configure(interactable);
        const std::string error = game::WakeInteractable(interactable);
        // GoogleTest's ASSERT macros work only in functions returning void, so a failed wake is
        // reported here and the test goes on with the toy as it is.
        EXPECT_EQ(error, "");
        return interactable;
    }
    game::Interactable& Toy(const std::string& name, const Vector3& position, const ToyOptions& o = {}) {
        return Toy(name, position, o, [](game::Interactable&) {});
    }

    /// A trigger box on the receiver layer with a recording receiver.
    RecordingReceiver& Receiver(const std::string& name, const Vector3& position, const Vector3& size,
                                bool takes) {
        engine::GameObject& g = t.Create(name);
        g.SetLayer(kReceiverLayer);
        g.transform().SetPosition(position);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        // A trigger notices toys without stopping them, so a receiver does not push away what is
        // dropped on it.
        box.SetIsTrigger(true);
        return g.AddComponent<RecordingReceiver>(journal, takes);
    }

    // Depth is dropped, so points behind one another as the camera sees them give the same result.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 ScreenOf(const game::Interactable& toy) const { return ScreenOf(toy.transform().position()); }

    // Each finger helper injects one event and runs one frame, so the event is handled before the
    // next arrives and a test can check the state in between.
    void Down(int finger, const Vector2& at) {
        events().InjectPointer(finger, engine::PointerPhase::Down, at);
        t.StepFrames(1);
    }
    void Move(int finger, const Vector2& to) {
        events().InjectPointer(finger, engine::PointerPhase::Move, to);
        t.StepFrames(1);
    }
    void Up(int finger, const Vector2& at) {
        events().InjectPointer(finger, engine::PointerPhase::Up, at);
        t.StepFrames(1);
    }
    /// Presses at `from` and moves in `steps` frames to `to`, without letting go.
    void DragTo(int finger, const Vector2& from, const Vector2& to, int steps) {
        Down(finger, from);
        // The points are evenly spaced and the last is exactly `to`. For a path of (120, 40) in 12
        // steps the first move goes 10 across and about 3.3 up. With the press this takes steps +
        // 1 frames; `steps` of 0 leaves only the press.
        for (int i = 1; i <= steps; ++i) Move(finger, from + (to - from) * (static_cast<float>(i) / steps));
    }
    /// Holds still for `frames` frames, the pull working.
    void Hold(int frames) { t.StepFrames(frames); }
    // Hands over what was recorded and leaves the journal empty, so the next check sees only newer
    // events.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

}  // namespace interaction_test
