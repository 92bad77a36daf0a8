// The first Play of each launch: a bus drives up in front of the nursery, honks and opens its
// door, the five children get off in a random order (three run along a curve into the house,
// two walk into the front yard), the front door shuts, the bus drives away and the camera
// glides to its play position, all framed by the black bars.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class CharacterPose;
class CharacterSelectionDock;
class Interactable;
class RoomController;

class Introduction : public engine::Component {
public:
    static constexpr int kChildren = 5;
    static constexpr int kRunners = 3;
    static constexpr float kGlideSeconds = 12.f;
    static constexpr float kFirstChildDelay = 4.f;
    static constexpr float kRunSeconds = 4.f;
    /// The path is measured with two samples per segment.
    static constexpr int kPathResolution = 2;
    static constexpr float kLookAhead = 0.01f;
    static constexpr engine::Vector3 kBusStart{-15.f, 0.f, 11.4f};
    static constexpr engine::Vector3 kRunnerStart{0.f, 0.6f, 10.f};
    static constexpr engine::Vector3 kWalkerStart{0.f, 0.31f, 10.f};
    static constexpr engine::Vector3 kCameraEnd{0.f, 5.f, -9.7f};
    static constexpr int kFrontYard = 0;

    // Set in the scene.
    /// Hidden below the screen while the introduction plays.
    engine::Ref<game::CharacterSelectionDock> CharacterSelectionDock;
    engine::Ref<engine::GameObject> Bus;
    /// Slides out and sideways to let the children off.
    engine::Ref<engine::GameObject> BusDoor;
    /// Parent of the five children; its children in order fill `children`.
    engine::Ref<engine::GameObject> CharactersGroup;
    /// The nursery's front door, which swings shut behind the runners.
    engine::Ref<engine::GameObject> SnugrowDoor;
    /// The camera rig that glides to its play position.
    engine::Ref<engine::GameObject> Camera;

    std::array<engine::Ref<Interactable>, kChildren> children;
    /// Order of entry: entry i is the child children[numCharacters[i]]. Shuffled on creation.
    std::array<int, kChildren> numCharacters{0, 1, 2, 3, 4};
    /// The runners' way from the bus into the house, in CharactersGroup's space.
    std::array<engine::Vector3, kChildren> pathPoints{
        engine::Vector3{0.f, 0.31f, 8.f}, engine::Vector3{0.f, 0.31f, 3.65f},
        engine::Vector3{1.32f, 0.31f, 0.18f}, engine::Vector3{4.73f, 0.31f, -0.5f},
        engine::Vector3{8.f, 0.31f, -0.5f}};
    int childrenInFrontyard = 0;
    int childrenInOtherRooms = 0;

    /// Starts the whole sequence; it ends by itself with EndIntroduction.
    void ShowIntroduction();
    bool isPlaying() const { return isPlaying_; }
    /// The camera has arrived: the bars close (then play begins) and the dock comes back.
    void EndIntroduction();

    void CharacterEntersRunning(Interactable& child, float childDelay);
    void CharacterEntersWalking(Interactable& child, float childDelay);
    /// Rooms by order of arrival: the first two runners in the kitchen, the last in the playroom.
    void SetChildInRandomRoom(Interactable& child);
    /// Gives the child back its physics and its usual face, and hands it to room `numRoom`.
    void StopChild(Interactable& child, int numRoom);

    void Awake() override;
    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    enum class Eyes { Normal, Smile };

    void FreezeChild(Interactable& child);
    static CharacterPose* PoseOf(const Interactable& child);
    static void ShowFace(Interactable& child, Eyes eyes, bool mouthVisible);
    static void ShowAnimation(Interactable& child, const char* animation);
    static void JoinRoom(Interactable& child, RoomController& room);
    void SetDockHidden(bool hidden);
    void Shuffle();

    bool isPlaying_ = false;
};

}  // namespace game
