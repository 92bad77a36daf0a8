/*
 * Creates objects inside a scene, finds them by path and wakes them on activation. New objects are
 * linked into the hierarchy first and refreshed afterwards, so their active state is worked out
 * from their final place.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& g = *owned;
    // A destroyed parent counts as none: the object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        g.scene_ = parent->scene_;
        g.transform_.SetParentPointer(&parent->transform_);
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    g.RefreshActiveState();
    return g;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->IsDestroyed() || r->name != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // "A/B/C" looks for "B/C" under root "A"; on a miss the search goes on to later roots of
        // that name.
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

void Scene::SetActivated() {
    if (activated_) return;
    activated_ = true;
    // Roots may be added while they wake; index so new ones are woken too.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActiveState();
}

}  // namespace engine
