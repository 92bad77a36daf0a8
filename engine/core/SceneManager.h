// Scenes are built in code by builders registered by name. Loading is additive; an asynchronous
// load builds the scene a frame later and holds its activation back until allowed, so nothing
// of it wakes before. Loaded scenes are listed in load order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class Context;

/// A scene load in progress: progress stops at 0.9 while `allowSceneActivation` is false.
class SceneLoadOperation : public AsyncOperation {
public:
    bool allowSceneActivation = true;
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    Scene* scene_ = nullptr;
    std::string name_;
    bool built_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    /// Whether what a builder needs from elsewhere (work on another thread) is there yet.
    using ReadyCheck = std::function<bool()>;

    explicit SceneManager(Context& context) : context_(context) {}
    ~SceneManager();

    /// An asynchronous load of a scene with a `ready` check builds it only once the check holds,
    /// or once its activation is allowed (the builder then waits for what it needs itself).
    void Register(std::string name, Builder builder, ReadyCheck ready = {});
    bool IsRegistered(std::string_view name) const;
    /// Runs `hook` on every scene built from now on, after its builder and before it wakes
    /// (settings that hold for every scene). A hook set again under the same key replaces it;
    /// an empty one removes it.
    void SetBuildHook(const std::string& key, Builder hook);

    /// Builds and activates a scene now (tests, first scene). Null and an error line when the
    /// name is unknown.
    Scene* LoadScene(std::string_view name);
    /// Starts an additive load; null and an error line when the name is unknown.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    /// Destroys the scene's objects in the next frame's load step and drops it from the list.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    /// An empty scene, activated (for tests and objects made at run time).
    Scene* CreateScene(std::string name);

    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;

    /// First active object's component of type T across loaded scenes, in load order.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (const auto& s : scenes_)
            if (s->isLoaded())
                if (T* t = s->template FindFirstObjectOfType<T>()) return t;
        return nullptr;
    }
    /// Object by full path from a scene root ("Root/Child"), first match in load order.
    GameObject* Find(std::string_view path) const;

    /// Advances pending loads and unloads; the engine calls it once per frame.
    void Update();
    /// Destroys every scene at once (shutdown).
    void Clear();

private:
    Scene& NewScene(std::string name);
    void Activate(Scene& scene);
    void Build(const Builder& builder, Scene& scene);
    void DestroyScene(Scene* scene);

    Context& context_;
    struct Registration {
        Builder build;
        ReadyCheck ready;
    };
    std::map<std::string, Registration, std::less<>> builders_;
    std::map<std::string, Builder, std::less<>> buildHooks_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    std::vector<std::pair<Scene*, std::shared_ptr<AsyncOperation>>> unloads_;
};

}  // namespace engine
