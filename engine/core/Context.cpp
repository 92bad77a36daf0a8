/*
 * Components move from enabling, through a queue of pending starts, into the per-frame lists that
 * the frame phases walk. Hooks may enable, disable, create or destroy components during these
 * walks, so entries are nulled in place and squeezed out later. Destruction has two steps: Destroy
 * marks and detaches at once, and RunDestruction later runs the final callbacks and frees the
 * memory.
 */
#include "engine/core/Context.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Members are built in declaration order, so clock_ exists before scheduler_ takes it, but the
// lists do not yet exist when scenes_ receives *this.
Context::Context(uint64_t seed) : random_(seed), scheduler_(clock_), scenes_(*this) {
    activationWalk_.reserve(256);  // room for the children of a deep hierarchy being activated
}

Context::~Context() {
    // Runs while the members still exist, because final callbacks can reach the scheduler and the
    // lists.
    Shutdown();
}

size_t Context::NextServiceId() {
    // One counter serves all Contexts, so a service type has the same index in each of them.
    static size_t next = 0;
    return next++;
}

void Context::Shutdown() {
    scenes_.Clear();
    RunDestruction();
}

size_t Context::updateCount() const {
    return static_cast<size_t>(std::count_if(lists_[kUpdate].begin(), lists_[kUpdate].end(),
                                             [](const Component* c) { return c != nullptr; }));
}

// ---- enable, disable, start ------------------------------------------------------------------

void Context::ComponentEnabled(Component& c) {
    // Set before the hook, so that a SetEnabled(false) inside OnEnable finds a running component
    // and disables it properly.
    c.running_ = true;
    c.OnEnable();
    if (!c.running_ || c.IsDestroyed()) return;  // disabled again inside OnEnable
    if (c.started_) {
        Register(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
}

void Context::ComponentDisabled(Component& c) {
    c.running_ = false;
    // Leaving the lists before OnDisable matters if the hook enables the component again:
    // unregistering afterwards would undo that new registration.
    Unregister(c);
    c.OnDisable();
}

void Context::Register(Component& c) {
    const bool wants[3] = {c.hooks_.update, c.hooks_.lateUpdate, c.hooks_.fixedUpdate};
    for (int l = 0; l < 3; ++l) {
        // A slot of -1 means not listed, so registering twice adds no second entry.
        if (!wants[l] || c.slots_[l] >= 0) continue;
        c.slots_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void Context::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.slots_[l] < 0) continue;
        // Nulled, not erased: a walk may be in progress, and the slots of later components must
        // stay valid.
        lists_[l][static_cast<size_t>(c.slots_[l])] = nullptr;
        c.slots_[l] = -1;
        listDirty_[l] = true;
    }
}

void Context::RunStarts() {
    // Starts may create components that want starting too: index, the list grows.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        c->startQueued_ = false;
        // A component disabled before its turn stays unstarted; with startQueued_ cleared,
        // enabling it again queues it anew.
        if (c->IsDestroyed() || c->started_ || !c->running_) continue;
        // Set before Start, so a component disabled and enabled again inside Start goes straight
        // to the lists and does not start twice.
        c->started_ = true;
        c->Start();
        if (c->running_ && !c->IsDestroyed()) Register(*c);
    }
    pendingStarts_.clear();
}

// ---- per-frame lists -------------------------------------------------------------------------

void Context::RunList(List list) {
    std::vector<Component*>& v = lists_[list];
    // Components registered during the walk wait for the next frame.
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index because a hook may register components and so reallocate the vector.
        Component* c = v[i];
        if (!c) continue;
        switch (list) {
            case kUpdate:
                c->Update();
                break;
            case kLateUpdate:
                c->LateUpdate();
                break;
            case kFixedUpdate:
                c->FixedUpdate();
                break;
        }
    }
    Compact(list);
}

void Context::Compact(List list) {
    if (!listDirty_[list]) return;
    std::vector<Component*>& v = lists_[list];
    size_t out = 0;
    for (Component* c : v) {
        if (!c) continue;
        // Order is kept and slots follow the move: [A, null, B, null, C] becomes [A, B, C] with
        // slots 0, 1 and 2.
        c->slots_[list] = static_cast<int>(out);
        v[out++] = c;
    }
    v.resize(out);
    listDirty_[list] = false;
}

void Context::RunFixedUpdates() {
    RunList(kFixedUpdate);
}
void Context::RunUpdates() {
    RunList(kUpdate);
}
void Context::RunLateUpdates() {
    RunList(kLateUpdate);
}

// ---- destruction -----------------------------------------------------------------------------

void Context::BeginDestroy(Component& c) {
    if (c.IsDestroyed()) return;
    // Cancel before the handle dies: the scheduler finds the owner's lists through it.
    scheduler_.CancelAllInvokes(&c);
    scheduler_.StopAllRoutines(&c);
    Unregister(c);
    if (c.startQueued_) {
        // RunStarts may be walking this queue by index, so erasing the entry would make it skip a
        // component.
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    // running_ and awoken_ stay as they are; Finish reads them to decide which final hooks are
    // due.
    c.MarkDestroyed();
}

void Context::BeginDestroy(GameObject& g) {
    for (auto& c : g.components_) BeginDestroy(*c);
    g.MarkDestroyed();
    for (auto& child : g.children_) BeginDestroy(*child);
}

void Context::Destroy(GameObject* g) {
    if (!g || g->IsDestroyed()) return;
    // Detached at once, so the hierarchy no longer shows it; its world placement is kept for
    // the final callbacks.
    const Vector3 pos = g->transform_.position();
    const Quaternion rot = g->transform_.rotation();
    const Vector3 scale = g->transform_.lossyScale();
    BeginDestroy(*g);
    std::unique_ptr<GameObject> owned = g->TakeFromOwner();
    g->transform_.SetParentPointer(nullptr);
    // Without a parent, local values are world values: a child at 1 under an unrotated, unscaled
    // parent at 5 gets 6.
    g->transform_.localPosition_ = pos;
    g->transform_.localRotation_ = rot;
    g->transform_.localScale_ = scale;
    g->transform_.dirty_ = false;
    g->transform_.MarkDirty();
    doomedObjects_.push_back(std::move(owned));
}

void Context::Destroy(Component* c) {
    if (!c || c->IsDestroyed() || c->gameObject().IsDestroyed()) return;
    BeginDestroy(*c);
    // Not an owning pointer: the object keeps the component until RunDestruction erases it.
    doomedComponents_.emplace_back(c);
}

void Context::Finish(Component& c) {
    // Each flag is cleared before its hook, so neither hook runs twice. A component that never
    // woke gets no OnDestroy.
    if (c.running_) {
        c.running_ = false;
        c.OnDisable();
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
}

void Context::Finish(GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) Finish(*g.components_[i]);
    for (size_t i = 0; i < g.children_.size(); ++i) Finish(*g.children_[i]);
    g.activeInHierarchy_ = false;
}

void Context::RunDestruction() {
    // Final callbacks may destroy more; go on until nothing is left.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        // Taken into a local, so that anything destroyed by a callback lands in the emptied member
        // and is handled in the next pass. Components come before objects because these raw
        // pointers would dangle once their objects were freed.
        auto components = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (Component* c : components) {
            Finish(*c);
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (auto& g : objects) Finish(*g);
        // Freed only after the whole batch has had its callbacks, so those can still reach the
        // other objects in it.
        objects.clear();
    }
}

}  // namespace engine
