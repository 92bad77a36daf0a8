// An object of a scene: name, tag, layer, active flag, one Transform and the components it owns.
// Children are owned by their parent, root objects by their scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Context;

class GameObject final : public Object {
public:
    static constexpr int kLayerCount = 32;

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Sets the layer (0..31); components hear of it through OnLayerChanged.
    void SetLayer(int layer);
    /// Sets the layer on this object and every descendant.
    void SetLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Context& context() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, all its ancestors active, and its scene activated.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Creates a component. On an object that is active in the hierarchy its Awake and OnEnable
    /// run before this returns; otherwise they wait for the object's first activation. To set
    /// fields before Awake, build the object inactive and activate it afterwards.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Component::Hooks hooks;
        hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        Attach(std::move(owned), hooks);
        return ref;
    }

    /// First component of type T (a class or an interface), also on an inactive object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    /// This object first, then its descendants depth first, inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (!child->IsDestroyed())
                if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        GetComponents<T>(out);
        for (const auto& child : children_)
            if (!child->IsDestroyed()) child->GetComponentsInChildren<T>(out);
    }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int i) const { return components_[static_cast<size_t>(i)].get(); }

    GameObject* parentObject() const;
    /// Descendant by relative path "a/b"; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    /// "Root/Child/Grandchild".
    std::string path() const;

private:
    friend class Transform;
    friend class Scene;
    friend class Context;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, Component::Hooks hooks);
    void Reparent(GameObject* newParent);
    void MoveToSiblingIndex(int index);
    int SiblingIndex() const;
    std::vector<std::unique_ptr<GameObject>>& OwnerList();
    std::unique_ptr<GameObject> TakeFromOwner();
    void SetSceneRecursively(Scene* scene);
    /// Recomputes activeInHierarchy and runs Awake/OnEnable or OnDisable where it changed.
    void RefreshActiveState();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

/// Destroys an object and its children at the end of the frame. Weak references to them are
/// empty at once and none of their callbacks run except the final OnDisable and OnDestroy.
void Destroy(GameObject* object);
void Destroy(Component* component);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
