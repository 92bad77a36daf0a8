// A scene owns its root objects. Objects of a scene that is not yet activated exist but do not
// wake: their Awake and OnEnable run when the scene is activated.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Context;

class Scene {
public:
    Scene(std::string name, Context& context) : name_(std::move(name)), context_(&context) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Context& context() const { return *context_; }
    /// Activated: its objects run.
    bool isLoaded() const { return activated_; }

    /// A new object, a root of this scene or a child of `parent` (which must be in this scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int i) const { return roots_[static_cast<size_t>(i)].get(); }
    /// Object by path from a root, "Root/Child".
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindFirstObjectOfType() const {
        for (const auto& r : roots_)
            if (T* t = FindActive<T>(*r)) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Context;

    template <class T>
    static T* FindActive(const GameObject& g) {
        if (!g.activeInHierarchy() || g.IsDestroyed()) return nullptr;
        for (int i = 0; i < g.componentCount(); ++i) {
            Component* c = g.GetComponentAt(i);
            if (c->IsDestroyed()) continue;
            if (T* t = dynamic_cast<T*>(c)) return t;
        }
        for (const auto& child : g.children_)
            if (T* t = FindActive<T>(*child)) return t;
        return nullptr;
    }

    void SetActivated();

    std::string name_;
    Context* context_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool activated_ = false;
};

}  // namespace engine
