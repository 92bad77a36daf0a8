/*
 * Keeps two lists of pointers it does not own and advances their items once per LateUpdate phase.
 * Each item stores its system and its slot index, so removal needs no search. While a walk is
 * running, removal only empties the slot; Compact closes the gaps afterwards and renumbers the
 * items.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/PathAnimator.h"
#include "engine/core/Context.h"

namespace engine {

AnimationSystem::AnimationSystem(Context& context) : context_(context) {}

AnimationSystem::~AnimationSystem() {
    Detach(animators_);
    Detach(paths_);
}

void AnimationSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::LateUpdate) return;
    const double now = context_.clock().time();
    // Covers both walks, since an item advanced in one list may remove an item from the other.
    running_ = true;
    Run(animators_, now);
    Run(paths_, now);
    running_ = false;
    Compact(animators_);
    Compact(paths_);
}

void AnimationSystem::Add(Animator& animator) {
    Add(animators_, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    Remove(animators_, animator);
}
void AnimationSystem::Add(PathAnimator& path) {
    Add(paths_, path);
}
void AnimationSystem::Remove(PathAnimator& path) {
    Remove(paths_, path);
}

int AnimationSystem::animatorCount() const {
    auto live = [](const auto& list) {
        return static_cast<int>(
            std::count_if(list.items.begin(), list.items.end(), [](auto* p) { return p; }));
    };
    return live(animators_) + live(paths_);
}

template <class T>
void AnimationSystem::Add(List<T>& list, T& item) {
    // An item already registered is left alone, so it never holds two slots and advances twice a
    // frame.
    if (item.system_) return;
    item.system_ = this;
    item.systemIndex_ = static_cast<int>(list.items.size());
    list.items.push_back(&item);
}

template <class T>
void AnimationSystem::Remove(List<T>& list, T& item) {
    if (item.system_ != this) return;
    // Only the slot is emptied here: an event of one animator may disable another while the
    // frame walks the list.
    list.items[static_cast<size_t>(item.systemIndex_)] = nullptr;
    list.dirty = true;
    item.system_ = nullptr;
    item.systemIndex_ = -1;
    if (!running_) Compact(list);
}

template <class T>
void AnimationSystem::Compact(List<T>& list) {
    if (!list.dirty) return;
    std::erase(list.items, nullptr);
    // Closing gaps shifts items: in [A, null, C], C moves from 2 to 1. With a stale index, its
    // later Remove would empty the wrong slot.
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->systemIndex_ = static_cast<int>(i);
    list.dirty = false;
}

template <class T>
void AnimationSystem::Run(List<T>& list, double now) {
    // By index: items added meanwhile may grow the list; they join from the next frame.
    const size_t count = list.items.size();
    // The slot is read afresh each step, as Advance may empty it or make the vector reallocate.
    for (size_t i = 0; i < count; ++i)
        if (T* item = list.items[i]; item && !item->IsDestroyed()) item->Advance(now);
}

template <class T>
void AnimationSystem::Detach(List<T>& list) {
    // Items may outlive the system, so their back pointers are cleared rather than left dangling.
    for (T* item : list.items)
        if (item) {
            item->system_ = nullptr;
            item->systemIndex_ = -1;
        }
    list.items.clear();
}

}  // namespace engine
