/*
 * Feeds a child in timed bites: a hover at the child starts a delayed call to Eat, which advances
 * foodState, shows that stage and schedules itself again until the stages run out. foodState goes
 * from 0, full, to StageCount(), empty, and eating, refilling and cleaning all work by moving it.
 * isBusy and eatingCharacter last from the start of a hover to its exit, which also cancels the
 * pending bite. Food with a disposable component is reset to full and thrown away once eaten up;
 * other food stays empty until Refill.
 */
#include "game/food/InteractableEatable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/food/InteractableDisposable.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableWearable.h"
#include "game/kit/SceneSound.h"

namespace game {

namespace {

constexpr const char* kEat = "Eat";

CharacterPose* PoseOf(Character* character) {
    return character ? character->CharacterPose() : nullptr;
}

}  // namespace

void InteractableEatable::Start() {
    HideOtherFoodViews();
    interactable_ = GetComponent<Interactable>();
    // The alternative contents need hiding separately, because Clean reaches only the views listed
    // in FoodViews.
    if (IsEmpty) {
        Clean();
        for (const auto& view : AlternativeViews)
            if (view) view->SetActive(false);
    }
}

void InteractableEatable::HideOtherFoodViews() {
    // Empty needs no case of its own: with 3 stages and foodState 3 no index matches, so every
    // view is switched off. A null entry shows nothing but still counts as a stage.
    for (int i = 0; i < StageCount(); ++i)
        if (engine::GameObject* view = FoodViews[static_cast<size_t>(i)].get())
            view->SetActive(i == foodState);
}

void InteractableEatable::SetStageViewsActive(bool active) {
    for (const auto& view : FoodViews)
        if (view) view->SetActive(active);
}

void InteractableEatable::OnDraggingOverCharacter(Character& character) {
    // A further call during the same feeding is ignored, so it cannot schedule another first bite,
    // and empty food starts nothing.
    if (isBusy || foodState >= StageCount()) return;
    isBusy = true;
    eatingCharacter = &character;
    if (CharactersLikeIt) {
        // With 3 stages the bites fall 1, 3 and 5 seconds after the hover began, taking foodState
        // to 1, 2 and 3.
        ScheduleBite(kFirstBiteSeconds);
    } else if (CharacterPose* pose = PoseOf(&character)) {
        pose->ShowEyesSurprise();
    }
}

void InteractableEatable::OnDraggingExitCharacter(Character&) {
    isBusy = false;
    if (CharactersLikeIt) {
        // StillHeld would not stop a pending bite here, since the food may still be dragged after
        // it has left the child; the call itself has to be cancelled.
        CancelInvoke(kEat);
    } else if (CharacterPose* pose = PoseOf(eatingCharacter.get())) {
        pose->ShowEyesNormal();
    }
    eatingCharacter.Reset();
}

void InteractableEatable::ScheduleBite(double seconds) {
    Invoke(kEat, seconds, [this] { Eat(); });
}

// Worn food counts as not held even if a drag is on, and so does an object without an Interactable
// or a drag component. Eat asks this at each bite because the food may have been let go during the
// delay.
bool InteractableEatable::StillHeld() const {
    const Interactable* owner = interactable_.get();
    if (!owner) return false;
    if (const InteractableWearable* wearable = owner->GetComponent<InteractableWearable>())
        if (wearable->IsWeared()) return false;
    const InteractableDragAndDrop* drag = owner->DragAndDrop.get();
    return drag && drag->IsDragging;
}

// Each bite schedules the next, so an early return also ends the chain; a later hover has to start
// a new one.
void InteractableEatable::Eat() {
    // Cleaned out meanwhile (the kitchen tap): nothing left to bite.
    if (!StillHeld() || foodState >= StageCount()) return;
    ++foodState;
    HideOtherFoodViews();
    if (SceneSound* sounds = SceneSound::instance())
        SceneSound::PlaySfx(IsDrink ? sounds->KidDrinking : sounds->KidEating);
    if (CharacterPose* pose = PoseOf(eatingCharacter.get())) pose->ShowEating();

    if (foodState < StageCount()) {
        ScheduleBite(kNextBiteSeconds);
        return;
    }
    if (InteractableDisposable* disposable = GetComponent<InteractableDisposable>()) {
        // The finger lets go of what it ate up; otherwise it would pull the food back out of
        // its respawn and keep feeding.
        if (Interactable* owner = interactable_.get())
            if (InteractableDragAndDrop* drag = owner->DragAndDrop.get(); drag && drag->IsDragging)
                drag->CancelDrag();
        // The food is made full before Dispose, so that it is already restored when it reaches its
        // pile or starting place and when the dispose listener runs.
        foodState = 0;
        SetStageViewsActive(true);
        disposable->Dispose();
    }
}

void InteractableEatable::Refill(int refillType) {
    if (SceneSound* sounds = SceneSound::instance()) {
        // A drink that is already full is refilled silently. The test needs the old foodState, so
        // it must stay ahead of the reset to 0 below.
        if (!IsDrink)
            SceneSound::PlaySfx(sounds->OnFoodRefill);
        else if (foodState != 0)
            SceneSound::PlaySfx(sounds->OnLiquidRefill);
    }
    // Type 0 is the food's own content and 1 up to the number of alternatives picks one of them.
    // With 2 alternatives, 3 is out of range and falls back to 0.
    if (refillType < 0 || refillType > static_cast<int>(AlternativeViews.size())) {
        engine::Log::Error("InteractableEatable on " + gameObject().path() + " has no content of type " +
                           std::to_string(refillType) + "; refilled with its own");
        refillType = 0;
    }
    foodState = 0;
    if (refillType == 0) {
        SetStageViewsActive(true);
        return;
    }
    for (const auto& view : AlternativeViews)
        if (view) view->SetActive(false);
    engine::Ref<engine::GameObject> content = AlternativeViews[static_cast<size_t>(refillType - 1)];
    // The content takes over the stage 0 slot, so HideOtherFoodViews hides it after the first bite
    // like any full stage. Food without stages gains a slot here: StageCount goes from 0 to 1 and
    // the content lasts one bite.
    if (FoodViews.empty()) FoodViews.emplace_back();
    FoodViews[0] = content;
    if (content) content->SetActive(true);
}

// A bite may still be pending; it is not cancelled here, since Eat finds foodState at the stage
// count and returns.
void InteractableEatable::Clean() {
    foodState = StageCount();
    HideOtherFoodViews();
}

const engine::FieldTable& InteractableEatable::Table() {
    using T = InteractableEatable;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .Int("foodState", &T::foodState, 0, 100, engine::kDumpField)
            .State("stages",
                   [](const T& c, engine::StateWriter& out) { out.Field("stages", c.StageCount()); })
            .Bool("isBusy", &T::isBusy, engine::kDumpField)
            .Bool("IsDrink", &T::IsDrink)
            .Bool("CharactersLikeIt", &T::CharactersLikeIt)
            .State("eatingCharacter",
                   [](const T& c, engine::StateWriter& out) {
                       if (const Character* child = c.eatingCharacter.get())
                           out.Field("eatingCharacter", child->gameObject().name);
                   })
            .Bool("IsEmpty", &T::IsEmpty, engine::kFileField);
    return table;
}

}  // namespace game
