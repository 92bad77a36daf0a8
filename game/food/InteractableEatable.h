// Food or drink that a child eats bite by bite while it is held at the child's mouth; it can be
// refilled (also with other contents), cleaned out, and, when disposable, comes back full once
// eaten up.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "game/interaction/InteractableWithCharacter.h"

namespace game {

class Character;
class Interactable;

class InteractableEatable : public InteractableWithCharacter {
public:
    static constexpr double kFirstBiteSeconds = 1.0;
    static constexpr double kNextBiteSeconds = 2.0;

    // Set in the scene.
    /// The stages, from full (0) to the last bite.
    std::vector<engine::Ref<engine::GameObject>> FoodViews;
    /// Element t - 1 is the content a refill of type t puts in stage 0.
    std::vector<engine::Ref<engine::GameObject>> AlternativeViews;
    bool IsEmpty = true;
    /// Children eat it; when false they only look surprised.
    bool CharactersLikeIt = true;
    /// Drinking sounds instead of eating sounds.
    bool IsDrink = false;

    /// A child is being fed; apart from the interactable's own busy flag.
    bool isBusy = false;
    /// The stage shown: 0 full, the number of stages empty.
    int foodState = 0;
    engine::Ref<Character> eatingCharacter;

    void OnDraggingOverCharacter(Character& character) override;
    void OnDraggingExitCharacter(Character& character) override;
    void OnReleasedOnCharacter(Character&) override {}

    /// One bite; runs only as the delayed call "Eat".
    void Eat();
    void Refill(int refillType);
    void Clean();
    bool IsFull() const { return foodState == 0; }
    /// Shows the view of the current stage alone.
    void HideOtherFoodViews();
    int StageCount() const { return static_cast<int>(FoodViews.size()); }

    void Start() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    void ScheduleBite(double seconds);
    bool StillHeld() const;
    void SetStageViewsActive(bool active);

    engine::Ref<Interactable> interactable_;
};

}  // namespace game
