/*
 * Keeps the object tree: who owns each object, which scene it belongs to, and whether it is active
 * once its ancestors are counted. One list holds each object, its parent's or its scene's roots,
 * and a move takes the pointer out and puts it back elsewhere. Activation passes from parent to
 * child through a cached flag. Component callbacks run in the midst of these walks and may change
 * the tree, so the loops re-check state as they go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name_, Scene& scene)
    : name(std::move(name_)), scene_(&scene), transform_(*this) {}

// pop_back takes the components one at a time because vector::clear promises no order.
GameObject::~GameObject() {
    // Children first, then components in reverse order of creation.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

Context& GameObject::context() const {
    return scene_->context();
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("layer " + std::to_string(layer) + " out of range on " + path());
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->IsDestroyed()) components_[i]->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveState();
}

// The result rests on the parent's cached flag, so a parent must be refreshed before its children.
// Where the flag does not change, the walk ends, since the children's state cannot change through
// it.
void GameObject::RefreshActiveState() {
    const GameObject* parent = parentObject();
    const bool now =
        !IsDestroyed() && activeSelf_ && scene_->activated_ && (parent ? parent->activeInHierarchy_ : true);
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs: a callback that calls SetActive starts a nested refresh,
    // which handles the components itself, and the loop below stops if the flag then differs from
    // now.
    activeInHierarchy_ = now;
    Context& ctx = context();
    // Indexes, not iterators: callbacks may add components or change this object's state.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        Component& c = *components_[i];
        if (c.IsDestroyed()) continue;
        if (now) {
            if (!c.awoken_) {
                // Set before the call so that a nested refresh cannot run Awake a second time.
                c.awoken_ = true;
                c.Awake();
                if (!activeInHierarchy_ || c.IsDestroyed()) continue;
            }
            if (c.enabled_ && !c.running_) ctx.ComponentEnabled(c);
        } else {
            if (c.running_) ctx.ComponentDisabled(c);
            // Routines stop even for a component that was not running.
            ctx.scheduler().StopAllRoutines(&c);
        }
    }
    // Children may be re-parented by the callbacks: walk a snapshot and re-check each. The
    // snapshot lives on the context's stack (by index: nested walks may grow it).
    std::vector<Ref<GameObject>>& walk = ctx.activationWalk_;
    const size_t base = walk.size();
    for (const auto& c : children_) walk.emplace_back(c.get());
    const size_t end = walk.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* child = walk[i].get();
        if (child && child->parentObject() == this) child->RefreshActiveState();
    }
    // Drops only this walk's entries; those below base belong to outer walks still in progress.
    walk.resize(base);
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::Hooks hooks) {
    Component& c = *component;
    c.gameObject_ = this;
    c.hooks_ = hooks;
    // Added to the list before Awake, so that GetComponent already finds it there.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        c.awoken_ = true;
        c.Awake();
        if (activeInHierarchy_ && !c.IsDestroyed() && c.enabled_ && !c.running_)
            context().ComponentEnabled(c);
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() {
    GameObject* parent = parentObject();
    return parent ? parent->children_ : scene_->roots_;
}

int GameObject::SiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

// The index counts positions with this object already taken out. With siblings A, B, C, moving A
// to 2 gives B, C, A; 9 is clamped to 2 and gives the same.
void GameObject::MoveToSiblingIndex(int index) {
    auto& list = OwnerList();
    std::unique_ptr<GameObject> self = TakeFromOwner();
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void GameObject::SetSceneRecursively(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursively(scene);
}

// TakeFromOwner comes first because it finds the owner list through the old parent pointer;
// RefreshActiveState comes last because it reads the new one. newParent must not be this object or
// a descendant, or the object would own itself.
void GameObject::Reparent(GameObject* newParent) {
    std::unique_ptr<GameObject> self = TakeFromOwner();
    transform_.SetParentPointer(newParent ? &newParent->transform_ : nullptr);
    if (newParent) {
        if (newParent->scene_ != scene_) SetSceneRecursively(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    RefreshActiveState();
}

GameObject* GameObject::Find(std::string_view p) const {
    Transform* t = transform_.Find(p);
    return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* g = parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
    return p;
}

void Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) object->context().Destroy(object);
}

void Destroy(Component* component) {
    if (component && !component->IsDestroyed()) component->context().Destroy(component);
}

}  // namespace engine
