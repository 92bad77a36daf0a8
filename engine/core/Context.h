// The hub an engine's objects share: clock, random, scheduler, scenes, the per-frame lists of
// components and the services other engine folders register (physics, tweens, input, ...).
// The runtime's Engine owns one and calls its phases in frame order (FrameOrder.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"

namespace engine {

class Component;
class GameObject;

class Context {
public:
    explicit Context(uint64_t seed = 1);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    /// Registers a service by its type (one of each); nullptr removes it.
    template <class T>
    void Provide(T* service) {
        const size_t id = ServiceId<T>();
        if (services_.size() <= id) services_.resize(id + 1, nullptr);
        services_[id] = service;
    }
    /// The registered service of type T, or nullptr.
    template <class T>
    T* Get() const {
        const size_t id = ServiceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id]) : nullptr;
    }

    // Frame phases.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Finishes the destruction of everything destroyed this frame (OnDisable, OnDestroy, free).
    void RunDestruction();

    /// Destroys every scene and object now, with their final callbacks. Called before the
    /// services go away.
    void Shutdown();

    void Destroy(GameObject* object);
    void Destroy(Component* component);

    size_t updateCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    enum List { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };

    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void RunList(List list);
    void Compact(List list);
    void BeginDestroy(GameObject& object);
    void BeginDestroy(Component& component);
    void Finish(GameObject& object);
    void Finish(Component& component);

    static size_t NextServiceId();
    template <class T>
    static size_t ServiceId() {
        static const size_t id = NextServiceId();
        return id;
    }

    Clock clock_;
    Screen screen_;
    Random random_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<void*> services_;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Component*> pendingStarts_;
    std::vector<std::unique_ptr<GameObject>> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    // Children being walked by GameObject::RefreshActiveState, nested walks stacked one after
    // another; it keeps its size, so activating objects allocates nothing once it has grown.
    std::vector<Ref<GameObject>> activationWalk_;
};

}  // namespace engine
