/*
 * Keeps the row of offered buttons and turns a finger's drag on one of them into a child standing
 * in the shown room. A drag runs through begin, move and end with one gesture slot per child, so
 * several fingers can work at once. Each move lifts the button's picture until the finger has
 * risen far enough to pull the child out or strayed sideways and cancelled. A pull or a return
 * changes activeButtons_ and then slides the remaining buttons to their new places, which depend
 * on how many there are.
 */
#include "game/characters/CharacterSelectionDock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/house/EffectsController.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"

namespace game {

// The row is centred on zero whatever its length: three buttons stand at -0.7, 0 and 0.7, four at
// -1.05, -0.35, 0.35 and 1.05, and a single one at 0.
float CharacterSelectionDock::ButtonX(int position, int count) {
    return kButtonSpacing * static_cast<float>(position) -
           0.5f * kButtonSpacing * static_cast<float>(count - 1);
}

CharacterSelectionButton* CharacterSelectionDock::ButtonOf(CharacterName characterName) const {
    switch (characterName) {
        case CharacterName::COCO:
            return CocoButton.get();
        case CharacterName::NEIL:
            return NeilButton.get();
        case CharacterName::MIA:
            return MiaButton.get();
        case CharacterName::GUS:
            return GusButton.get();
        case CharacterName::MATT:
            return MattButton.get();
    }
    // Reached only for a value that is none of the five names, so callers have to cope with null
    // here as well as with an unset reference.
    return nullptr;
}

Character* CharacterSelectionDock::CharacterOf(CharacterName characterName) const {
    switch (characterName) {
        case CharacterName::COCO:
            return Coco.get();
        case CharacterName::NEIL:
            return Neil.get();
        case CharacterName::MIA:
            return Mia.get();
        case CharacterName::GUS:
            return Gus.get();
        case CharacterName::MATT:
            return Matt.get();
    }
    return nullptr;
}

void CharacterSelectionDock::Start() {
    for (const engine::Ref<CharacterSelectionButton>& b : characterSelectionButtons)
        if (b) b->gameObject().SetActive(true);
    SetActiveButtons();
    engine::Camera* camera = engine::Camera::main(context());
    if (camera && bottomRightAnchor) {
        // Viewport point (1, 0) is the bottom right corner of the screen. The anchor is placed
        // there in world space and read back in local space, which gives the offset used below for
        // the handle and the bottom anchor. Without a camera or this anchor halfWidth_ stays 0.
        bottomRightAnchor->transform().SetPosition(camera->ViewportToWorldPoint({1.f, 0.f, kAnchorDepth}));
        halfWidth_ = bottomRightAnchor->transform().localPosition().x;
    }
    if (bottomAnchor && bottomRightAnchor)
        bottomAnchor->transform().SetLocalPosition(
            {0.f, bottomRightAnchor->transform().localPosition().y, kAnchorDepth});
    if (dockButton) dockButton->transform().SetLocalPosition({halfWidth_ - kHandleInset, kHandleHeight, 0.f});
}

// Rebuilds the list from characterSelectionButtons, so a button appended by AddCharacterToDock
// falls back into creation order here. Buttons left out are only dropped from the list, not
// disabled; PullCharacterFromDock disables its own.
void CharacterSelectionDock::UpdateActiveButtons() {
    activeButtons_.clear();
    for (const engine::Ref<CharacterSelectionButton>& b : characterSelectionButtons)
        if (b && !b->CheckIfCharacterIsInActualRoom()) activeButtons_.push_back(b);
    for (size_t i = 0; i < activeButtons_.size(); ++i)
        activeButtons_[i]->positionInDock = static_cast<int>(i);
}

// Places the buttons at once, where ReorderButtons slides them. Only x is written, so each button
// keeps its own height and depth.
void CharacterSelectionDock::SetActiveButtons() {
    UpdateActiveButtons();
    const int count = static_cast<int>(activeButtons_.size());
    for (int i = 0; i < count; ++i) {
        CharacterSelectionButton& b = *activeButtons_[static_cast<size_t>(i)];
        b.SetButtonEnabled(true);
        engine::Vector3 p = b.transform().localPosition();
        p.x = ButtonX(i, count);
        b.transform().SetLocalPosition(p);
    }
}

// Uses the present size of activeButtons_ as the row length and does not touch the list, so a
// caller that adds a button must follow up with ReorderButtons.
void CharacterSelectionDock::SetButtonAtPosition(CharacterSelectionButton& button, int position) {
    button.positionInDock = position;
    engine::Vector3 p = button.transform().localPosition();
    p.x = ButtonX(position, static_cast<int>(activeButtons_.size()));
    button.transform().SetLocalPosition(p);
}

void CharacterSelectionDock::ReorderButtons() {
    const int count = static_cast<int>(activeButtons_.size());
    for (int i = 0; i < count; ++i) {
        CharacterSelectionButton* b = activeButtons_[static_cast<size_t>(i)].get();
        if (!b) continue;
        b->positionInDock = i;
        engine::tween::LocalMoveX(b->transform(), ButtonX(i, count), kReorderSeconds)
            .SetEase(engine::Ease::OutExpo);
    }
}

void CharacterSelectionDock::Show() {
    SetActiveButtons();
    // Buttons pop from the middle outwards: one at x 0 starts at once, one at 0.7 after 0.105
    // seconds. The layout above must come first because the delay is read from the new x.
    for (const engine::Ref<CharacterSelectionButton>& b : activeButtons_)
        b->Pop(kPopDelayPerUnit * std::fabs(b->transform().localPosition().x));
    if (engine::GameObject* group = charactersGroup.get()) {
        engine::Vector3 p = group->transform().localPosition();
        p.x = 0.f;
        group->transform().SetLocalPosition(p);
    }
}

void CharacterSelectionDock::Hide() {
    for (const engine::Ref<CharacterSelectionButton>& b : activeButtons_)
        if (b) b->GoDown();
}

engine::Vector3 CharacterSelectionDock::TouchWorldPoint(const engine::PointerEventData& eventData) const {
    engine::Camera* camera = engine::Camera::main(context());
    if (!camera) return {eventData.position.x, eventData.position.y, 0.f};
    // The distance along z from the camera to the spot that was pressed. Holding it for the whole
    // gesture keeps all points in one plane, so their differences are finger movement in world
    // units. Without a camera the result is in screen pixels.
    const float depth = eventData.pressWorldPosition().z - camera->transform().position().z;
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth});
}

// The enum value is the array index. A negative value turns into a huge size_t and fails the same
// range check as one that is too large.
CharacterSelectionDock::ButtonGesture* CharacterSelectionDock::GestureOf(CharacterName characterName) {
    const auto i = static_cast<size_t>(characterName);
    return i < gestures_.size() ? &gestures_[i] : nullptr;
}

void CharacterSelectionDock::OnDragBeginOnButton(engine::PointerEventData& eventData,
                                                 CharacterName characterName) {
    ButtonGesture* g = GestureOf(characterName);
    // Not while the camera moves between rooms: the child would come out in the room left behind.
    if (!g || !InteractableDragAndDrop::DragsMayBegin(context())) return;
    const engine::Vector3 point = TouchWorldPoint(eventData);
    // The last position starts at the current point, so the first move counts only what the finger
    // travels from here on.
    g->startingTouchPosition = g->deltaTouchPosition = g->lastTouchPosition = point;
    g->active = true;
    g->canPullCharacter = true;
    actualButton_ = ButtonOf(characterName);
}

void CharacterSelectionDock::OnDragOnButton(engine::PointerEventData& eventData,
                                            CharacterName characterName) {
    ButtonGesture* g = GestureOf(characterName);
    CharacterSelectionButton* button = ButtonOf(characterName);
    if (!g || !g->active || !button) return;
    const engine::Vector3 point = TouchWorldPoint(eventData);
    g->deltaTouchPosition = point - g->lastTouchPosition;
    g->lastTouchPosition = point;
    // After a cancel the touch is still tracked, but the picture is left to its spring-back tween
    // and no pull can happen until a new drag begins.
    if (!g->canPullCharacter) return;
    if (engine::GameObject* v = button->view.get()) {
        engine::Vector3 p = v->transform().localPosition();
        const float step = g->deltaTouchPosition.y;
        // Below rest height a downward step is damped, so 0.2 units of finger travel lower the
        // picture by 0.02. Upward steps count in full from any height.
        p.y += (p.y < button->posY && step < 0.f) ? step * kBelowRestFactor : step;
        v->transform().SetLocalPosition(p);
    }
    // Screen y grows upwards: pressed at 200, the child comes out once the finger passes 300. This
    // is tested before the sideways limit, so a move that meets both pulls.
    if (eventData.pressPosition.y - eventData.position.y < -kPullPixels)
        PullCharacterFromDock(eventData, characterName);
    else if (std::fabs(g->startingTouchPosition.x - point.x) > kCancelSideways)
        CancelCharacterPull(characterName);
}

void CharacterSelectionDock::OnDragEndOnButton(engine::PointerEventData&, CharacterName characterName) {
    ButtonGesture* g = GestureOf(characterName);
    if (!g || !g->active) return;
    CancelCharacterPull(characterName);
    g->active = false;
    // Another finger may have begun on a different button since, and then actualButton_ belongs to
    // that gesture and must stay.
    if (actualButton_.get() == ButtonOf(characterName)) actualButton_ = nullptr;
}

void CharacterSelectionDock::CancelCharacterPull() {
    if (CharacterSelectionButton* button = actualButton_.get()) CancelCharacterPull(button->showingCharacter);
}

void CharacterSelectionDock::CancelCharacterPull(CharacterName characterName) {
    ButtonGesture* g = GestureOf(characterName);
    // The flag makes this run once per gesture, so the end of a drag that was already cancelled
    // does not restart the spring.
    if (!g || !g->canPullCharacter) return;
    g->canPullCharacter = false;
    // A spring left from an earlier gesture would compete with the new one for the picture's
    // height.
    g->pullTweener.Kill();
    CharacterSelectionButton* button = ButtonOf(characterName);
    if (!button || !button->view) return;
    g->pullTweener = engine::tween::LocalMoveY(button->view->transform(), button->posY, kCancelSeconds)
                         .SetEase(engine::Ease::OutBack);
}

void CharacterSelectionDock::PullCharacterFromDock(engine::PointerEventData& eventData,
                                                   CharacterName characterName) {
    CharacterSelectionButton* button = ButtonOf(characterName);
    Character* character = CharacterOf(characterName);
    actualButton_ = button;
    actualCharacter_ = character;
    SceneController* scene = SceneController::instance();
    RoomController* room = scene ? scene->GetActualRoom() : nullptr;
    Interactable* interactable = character ? character->GetComponent<Interactable>() : nullptr;
    // Everything the pull needs is checked before the child or the button is changed. On failure
    // the cancel also clears canPullCharacter, so the following moves of this drag do not try
    // again and log again.
    if (!button || !character || !room || !interactable) {
        engine::Log::Error("CharacterSelectionDock: cannot pull child " +
                           std::to_string(static_cast<int>(characterName)) +
                           " out (missing button, character, room or interactable)");
        CancelCharacterPull(characterName);
        return;
    }

    character->DisableInteractablesTouchDetectors();
    button->SetButtonEnabled(false);
    character->gameObject().SetActive(true);
    if (CharacterPose* pose = character->CharacterPose()) pose->ShowAnimation("Idle");
    character->ReleaseWearables(true);

    const engine::Vector3 roomPosition = room->transform().position();
    // A provisional place at the room's origin; PlaceUnderFinger sets the real one once the child
    // belongs to the room.
    character->transform().SetPosition({roomPosition.x, roomPosition.y, kPulledDepth});
    character->transform().SetParent(&room->transform());

    // From here on the same finger drags the child; the button's end-drag comes first.
    if (engine::TouchCollider* touch = interactable->TouchCollider.get())
        InteractableDragAndDrop::TransferTouch(eventData, &touch->gameObject());

    character->MoveToNewRoom(scene->GetActualRoomNumber());
    PlaceUnderFinger(*character, *button, eventData);

    if (EffectsController* effects = EffectsController::instance())
        effects->ShowSmokeParticles({eventData.position.x, eventData.position.y, 0.f});

    // Has to follow the move into the room: the list is built by asking each button whether its
    // child is in the current room, and only then does this one drop out and the rest close the
    // gap.
    UpdateActiveButtons();
    ReorderButtons();
}

void CharacterSelectionDock::PlaceUnderFinger(Character& character, const CharacterSelectionButton& button,
                                              const engine::PointerEventData& eventData) {
    engine::Camera* camera = engine::Camera::main(context());
    if (!camera) return;
    const engine::Vector3 cameraPosition = camera->transform().position();
    // The allowed depth runs from 5.7 to 11.2 units beyond the camera's z: with the camera at -10,
    // from -4.3 to 1.2.
    const float zMin = cameraPosition.z + kDepthAhead - kDepthNear;
    const float zMax = cameraPosition.z + kDepthAhead + kDepthFar;
    const engine::Vector3 buttonPosition = button.transform().position();
    const engine::Vector3 reference{buttonPosition.x, buttonPosition.y + kReferenceRise,
                                    std::clamp(buttonPosition.z, zMin, zMax)};
    // The distance from the camera to a point 7 units above the button decides how far along the
    // finger's ray the child is put. The clamps afterwards may move it off the ray, since height
    // is held between 0.4 and 1.
    const float d = glm::length(reference - cameraPosition);
    const engine::Ray ray = camera->ScreenPointToRay(eventData.position);
    const engine::Vector3 point = ray.GetPoint(d);
    character.transform().SetPosition(
        {point.x, std::clamp(point.y, kMinPulledHeight, kMaxPulledHeight), std::clamp(point.z, zMin, zMax)});
}

void CharacterSelectionDock::AddCharacterToDock(CharacterName characterName) {
    CharacterSelectionButton* button = ButtonOf(characterName);
    actualButton_ = button;
    if (!button) return;
    // Puts the button just past the right end of the old row. With two buttons at -0.35 and 0.35
    // it starts at 1.05, and once it is in the list ReorderButtons slides the three to -0.7, 0 and
    // 0.7.
    SetButtonAtPosition(*button, static_cast<int>(activeButtons_.size()));
    button->SetButtonEnabled(true);
    activeButtons_.emplace_back(button);
    ReorderButtons();
    button->transform().SetLocalScale(engine::Vector3(kReturnScale));
    engine::tween::Scale(button->transform(), engine::Vector3(1.f), kReturnScaleSeconds)
        .SetEase(engine::Ease::OutBack);
    button->Pop(0.f);
    // The child leaves the room that has it, not the one shown: a second finger may have moved
    // the view on while the first carried the child here.
    SceneController* scene = SceneController::instance();
    Character* character = CharacterOf(characterName);
    if (RoomController* room = scene && character ? scene->GetRoom(character->ActualRoomNumber) : nullptr)
        room->OnCharacterLeft(*character);
}

void CharacterSelectionDock::ExportState(engine::StateWriter& out) const {
    if (CharacterSelectionDockSlider* drawer = slider.get()) out.Field("dockOpened", drawer->dockOpened);
    out.Begin("activeButtons", true);
    for (const engine::Ref<CharacterSelectionButton>& b : activeButtons_)
        if (b) out.Field("", b->gameObject().name);
    out.End();
    const CharacterSelectionButton* button = actualButton_.get();
    // The remainder keeps the index inside the array for any enum value. With no current button
    // the exported flag is false.
    const ButtonGesture* g =
        button ? &gestures_[static_cast<size_t>(button->showingCharacter) % gestures_.size()] : nullptr;
    out.Field("canPullCharacter", g && g->canPullCharacter);
}

}  // namespace game
