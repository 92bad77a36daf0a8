/*
 * Plays a timed sequence by starting its tweens in one call, with delays that place the steps on a
 * common clock. Awake collects the children and shuffles their order of entry, Start hides the
 * dock and the children, and ShowIntroduction starts the bus, the doors, the camera and one entry
 * per child. An entry shows its child when its tween begins and finishes in StopChild, which hands
 * the child to a room. The end of the camera's glide, not the last child's arrival, ends the
 * introduction.
 */
#include "game/house/Introduction.h"

#include <span>
#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/kit/SceneSound.h"
#include "game/ui/GameUIManager.h"

namespace game {

namespace {

using engine::Ease;
namespace tween = engine::tween;

// The position is applied after the child has joined the room, so it is relative to the parent the
// child has by then.
struct Placement {
    int room;
    engine::Vector3 position;
};

// Where the runners end up, by order of arrival; the third and any later one share the last.
constexpr Placement kRunnerPlacements[] = {
    {1, {2.73f, 0.305f, 0.45f}},
    {1, {-1.12f, 0.305f, -1.56f}},
    {2, {-2.791f, 0.305f, -0.5024f}},
};

// z comes before x here, unlike in a vector. Both are targets in the space of CharactersGroup,
// reached from kWalkerStart: the first walker goes from z = 10 to z = -2, 12 units in 5 s.
struct Walk {
    float z, x, seconds;
};

// The first walker goes further into the yard than the second.
constexpr Walk kWalks[] = {{-2.f, -0.2f, 5.f}, {0.5f, 0.8f, 4.5f}};

// Off while tweens set the child's position, so that gravity and contacts do not work against
// them; StopChild turns it on again. Kinematic is the opposite of `on`, and a part the child lacks
// is skipped.
void SetPhysics(Interactable& child, bool on) {
    if (engine::Rigidbody* body = child.Rigidbody.get()) {
        body->SetIsKinematic(!on);
        body->SetUseGravity(on);
        body->SetDetectCollisions(on);
    }
    if (engine::Collider* surface = child.SurfaceCollider.get()) surface->SetEnabled(on);
    if (engine::Collider* between = child.BetweenInteractablesCollider.get()) between->SetEnabled(on);
}

// Plays a scene sound when a tween ends, if the catalogue is there by then.
void PlayScene(SceneSound::Clip SceneSound::*clip) {
    if (const SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->*clip);
}

}  // namespace

// The order under the group decides the index in `children`. With fewer than five the last entries
// stay null and the later loops pass over them; a sixth child or later is ignored.
void Introduction::Awake() {
    if (engine::GameObject* group = CharactersGroup.get()) {
        const int count = group->transform().childCount();
        if (count < kChildren)
            engine::Log::Error("Introduction: CharactersGroup holds " + std::to_string(count) +
                               " children, not " + std::to_string(kChildren));
        for (int i = 0; i < kChildren && i < count; ++i)
            children[static_cast<size_t>(i)] =
                group->transform().GetChild(i)->gameObject().GetComponent<Interactable>();
    } else {
        engine::Log::Error("Introduction: no CharactersGroup set, no child will get off the bus");
    }
    Shuffle();
}

void Introduction::Shuffle() {
    // Fisher-Yates from the last place down to the second.
    engine::Random& random = context().random();
    // With n = 5, k is 0 to 4 and the last place swaps with one of the five; with n = 2, place 1
    // swaps with 0 or 1. k may equal n - 1, which leaves the entry where it is; without that case
    // some orders could not come up.
    for (int n = kChildren; n >= 2; --n) {
        const int k = random.Range(0, n);
        std::swap(numCharacters[static_cast<size_t>(n - 1)], numCharacters[static_cast<size_t>(k)]);
    }
}

void Introduction::Start() {
    SetDockHidden(true);
    // The children wait on the bus, out of sight of the title, until it lets them off.
    for (const engine::Ref<Interactable>& child : children)
        if (Interactable* c = child.get()) FreezeChild(*c);
}

// Times count from this call: the bus stops at 3 s, the children appear at 4, 5, 6, 7 and 8 s, and
// the camera arrives at 12 s. The last walker goes on until 12.5 s and the bus until 15 s, so
// isPlaying() turning false does not mean that every tween is over.
void Introduction::ShowIntroduction() {
    isPlaying_ = true;
    if (GameUIManager* ui = GameUIManager::instance()) ui->ShowGameIntroBars();

    if (engine::GameObject* bus = Bus.get()) {
        engine::Transform& t = bus->transform();
        t.SetLocalPosition(kBusStart);
        tween::LocalMoveX(t, -0.8f, 3.f).SetEase(Ease::OutQuad).SetLink(this).OnComplete([] {
            PlayScene(&SceneSound::BusHorn);
        });
        // Both moves drive the bus's x, so they must not overlap: the first is over at 3 s and
        // this one waits until 10 s.
        tween::LocalMoveX(t, 28.f, 5.f).SetEase(Ease::InQuad).SetDelay(10.f).SetLink(this);
    }
    if (engine::GameObject* door = BusDoor.get()) {
        engine::Transform& t = door->transform();
        // Opening lasts from 3.3 to 4 s, when the first child appears. Closing starts at 9 s, one
        // second after the last child appears, and its two moves both end at 9.7 s, before the bus
        // leaves. A change to the children's delays has to keep within these times.
        tween::LocalMoveZ(t, -1.65f, 0.3f).SetEase(Ease::OutQuad).SetDelay(3.3f).SetLink(this).OnComplete([] {
            PlayScene(&SceneSound::ChildrenPlaying);
        });
        tween::LocalMoveX(t, -0.75f, 0.7f).SetEase(Ease::InOutQuad).SetDelay(3.3f).SetLink(this);
        tween::LocalMoveX(t, 0.75f, 0.7f).SetEase(Ease::InOutQuad).SetDelay(9.f).SetLink(this);
        tween::LocalMoveZ(t, -1.47f, 0.3f).SetEase(Ease::InQuad).SetDelay(9.4f).SetLink(this);
    }
    if (engine::GameObject* door = SnugrowDoor.get()) {
        engine::Transform& t = door->transform();
        t.SetEulerAngles({0.f, 90.f, 0.f});
        // The third runner sets off at 6 s and runs for 4 s, so the door starts to shut just as
        // that child reaches the end of its path.
        tween::Rotate(t, {0.f, 0.f, 0.f}, 1.f).SetDelay(10.f).SetLink(this);
    }
    if (engine::GameObject* camera = Camera.get()) {
        tween::LocalMove(camera->transform(), kCameraEnd, kGlideSeconds)
            .SetEase(Ease::InOutSine)
            .SetLink(this)
            .OnComplete([this] { EndIntroduction(); });
    } else {
        // Without its camera the sequence still ends when the glide would have.
        engine::Log::Error("Introduction: no Camera set to glide");
        Invoke("EndIntroduction", kGlideSeconds, [this] { EndIntroduction(); });
    }

    for (int i = 0; i < kChildren; ++i) {
        // Two lookups: if numCharacters starts with 3, the first to enter is children[3]. A
        // missing child leaves a gap in time, as the delay depends on i.
        Interactable* child = children[static_cast<size_t>(numCharacters[static_cast<size_t>(i)])].get();
        if (!child) continue;
        const float childDelay = kFirstChildDelay + static_cast<float>(i);
        // Already done in Start, but repeated so that a child shown or moved to a room since then
        // is hidden and back under the group before its entry.
        FreezeChild(*child);
        if (i < kRunners)
            CharacterEntersRunning(*child, childDelay);
        else
            CharacterEntersWalking(*child, childDelay);
    }
}

void Introduction::FreezeChild(Interactable& child) {
    // A child already placed in a room leaves it: it gets off the bus like the others, and no
    // room lists it twice.
    if (Character* character = child.InteractableCharacter.get()) {
        const SceneController* scene = SceneController::instance();
        if (RoomController* room = scene ? scene->GetRoom(character->ActualRoomNumber) : nullptr)
            room->OnCharacterLeft(*character);
    }
    // The start positions and the path are local to the group, so a child under another parent
    // would begin its entry in the wrong place.
    if (engine::GameObject* group = CharactersGroup.get();
        group && child.transform().parent() != &group->transform())
        child.transform().SetParent(&group->transform(), false);
    SetPhysics(child, false);
    ShowFace(child, Eyes::Smile, false);
    child.gameObject().SetActive(false);
}

void Introduction::CharacterEntersRunning(Interactable& child, float childDelay) {
    engine::Transform& t = child.transform();
    t.SetLocalPosition(kRunnerStart);
    engine::PathOptions options;
    options.resolution = kPathResolution;
    options.lookAhead = kLookAhead;
    options.forward = {0.f, 0.f, -1.f};  // the children face the camera: their back is +Z
    // The callbacks run seconds later, so they hold a Ref and check it: a child that is gone by
    // then is skipped.
    const engine::Ref<Interactable> ref(&child);
    tween::LocalPath(t, std::span<const engine::Vector3>(pathPoints), kRunSeconds, options)
        .SetEase(Ease::Linear)
        .SetDelay(childDelay)
        .SetLink(this)
        .OnStart([ref] {
            Interactable* c = ref.get();
            if (!c) return;
            c->gameObject().SetActive(true);
            ShowAnimation(*c, "Run");
            ShowFace(*c, Eyes::Smile, true);
        })
        .OnComplete([this, ref] {
            if (Interactable* c = ref.get()) SetChildInRandomRoom(*c);
        });
}

void Introduction::CharacterEntersWalking(Interactable& child, float childDelay) {
    engine::Transform& t = child.transform();
    t.SetLocalPosition(kWalkerStart);
    ShowAnimation(child, "Walk");
    ShowFace(child, Eyes::Normal, false);
    // The counter goes up when a walk is set up, not when it ends. Entry 3 therefore takes the
    // first walk and entry 4 the second, although neither has set off yet.
    const Walk& walk = kWalks[childrenInFrontyard > 0 ? 1 : 0];
    const engine::Ref<Interactable> ref(&child);
    tween::LocalMoveZ(t, walk.z, walk.seconds)
        .SetEase(Ease::Linear)
        .SetDelay(childDelay)
        .SetLink(this)
        .OnStart([ref] {
            Interactable* c = ref.get();
            if (!c) return;
            c->gameObject().SetActive(true);
            // Shown again, the child would put back the smile it was hidden with.
            ShowFace(*c, Eyes::Normal, false);
        });
    // Same delay and length as the move in z, so the two add up to one straight walk. The
    // completion hangs on this one alone, so that StopChild runs once per child.
    tween::LocalMoveX(t, walk.x, walk.seconds)
        .SetEase(Ease::Linear)
        .SetDelay(childDelay)
        .SetLink(this)
        .OnComplete([this, ref] {
            if (Interactable* c = ref.get()) StopChild(*c, kFrontYard);
        });
    ++childrenInFrontyard;
}

void Introduction::SetChildInRandomRoom(Interactable& child) {
    constexpr int last = static_cast<int>(std::size(kRunnerPlacements)) - 1;
    // The index is held at the last row: arrivals 0, 1 and 2 take rows 0, 1 and 2, and a fourth
    // would take row 2 again.
    const Placement& place = kRunnerPlacements[childrenInOtherRooms < last ? childrenInOtherRooms : last];
    StopChild(child, place.room);
    // Set after StopChild, because joining a room can change the parent and with it the space this
    // position is measured in.
    child.transform().SetLocalPosition(place.position);
    ++childrenInOtherRooms;
}

// Shared end of both entries. A walker stays where its walk ended, while a runner is moved by the
// caller afterwards. Without a scene controller or the room, the child still gets its physics and
// idle pose but joins no room.
void Introduction::StopChild(Interactable& child, int numRoom) {
    SetPhysics(child, true);
    child.transform().SetLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
    ShowAnimation(child, "Idle");
    ShowFace(child, Eyes::Normal, false);
    SceneController* scene = SceneController::instance();
    if (RoomController* room = scene ? scene->GetRoom(numRoom) : nullptr) JoinRoom(child, *room);
}

// Undoes what Start and ShowIntroduction set up around the sequence: the bars and the hidden dock.
void Introduction::EndIntroduction() {
    isPlaying_ = false;
    if (GameUIManager* ui = GameUIManager::instance()) ui->HideGameIntroBars();
    SetDockHidden(false);
}

void Introduction::ExportState(engine::StateWriter& out) const {
    out.Field("isPlaying", isPlaying_);
    out.Begin("entryOrder", true);
    for (int index : numCharacters) {
        const Interactable* child = children[static_cast<size_t>(index)].get();
        // A missing child is written as an empty name, so the place in the list still tells the
        // order of entry.
        out.Field("", child ? std::string_view(child->gameObject().name) : std::string_view());
    }
    out.End();
    out.Field("childrenInFrontyard", childrenInFrontyard);
    out.Field("childrenInOtherRooms", childrenInOtherRooms);
}

// Null for a child without a character; ShowFace and ShowAnimation then do nothing.
CharacterPose* Introduction::PoseOf(const Interactable& child) {
    const Character* character = child.InteractableCharacter.get();
    return character ? character->CharacterPose() : nullptr;
}

void Introduction::ShowFace(Interactable& child, Eyes eyes, bool mouthVisible) {
    CharacterPose* pose = PoseOf(child);
    if (!pose) return;
    if (eyes == Eyes::Smile)
        pose->ShowEyesSmile();
    else
        pose->ShowEyesNormal();
    pose->SetMouthVisible(mouthVisible);
}

void Introduction::ShowAnimation(Interactable& child, const char* animation) {
    if (CharacterPose* pose = PoseOf(child)) pose->ShowAnimation(animation);
}

void Introduction::JoinRoom(Interactable& child, RoomController& room) {
    if (Character* character = child.InteractableCharacter.get())
        room.OnCharacterJoined(*character);
    else
        child.transform().SetParent(&room.transform(), true);  // a thing that is no child: only moved there
}

void Introduction::SetDockHidden(bool hidden) {
    // The namespace is needed because the field of the same name hides the class inside this
    // method.
    game::CharacterSelectionDock* dock = CharacterSelectionDock.get();
    CharacterSelectionDockSlider* slider = dock ? dock->slider.get() : nullptr;
    if (!slider) return;
    if (hidden)
        slider->HideDockForIntroduction();
    else
        slider->ShowDockAfterIntroduction();
}

}  // namespace game
