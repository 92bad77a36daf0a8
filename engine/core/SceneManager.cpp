/*
 * Builds scenes from registered builders and takes them through load, activation and unload.
 * LoadScene does it all in one call, while the asynchronous requests queue up for Update, which
 * handles loads first and unloads after them. On both paths the builder runs first, then the build
 * hooks, then activation, so the objects are in place before they wake.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::~SceneManager() {
    Clear();
}

void SceneManager::Register(std::string name, Builder builder, ReadyCheck ready) {
    builders_[std::move(name)] = Registration{std::move(builder), std::move(ready)};
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Scene& SceneManager::NewScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), context_));
    return *scenes_.back();
}

void SceneManager::Activate(Scene& scene) {
    scene.SetActivated();
    context_.clock().MarkLevelLoaded();
}

void SceneManager::SetBuildHook(const std::string& key, Builder hook) {
    if (hook)
        buildHooks_[key] = std::move(hook);
    else
        buildHooks_.erase(key);
}

void SceneManager::Build(const Builder& builder, Scene& scene) {
    builder(scene);
    // A hook may set hooks: walk a copy.
    const auto hooks = buildHooks_;
    // The map is ordered, so hooks run in the order of their keys, not in the order they were set.
    for (const auto& [key, hook] : hooks) hook(scene);
}

Scene* SceneManager::CreateScene(std::string name) {
    Scene& s = NewScene(std::move(name));
    Activate(s);
    return &s;
}

Scene* SceneManager::LoadScene(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    Scene& s = NewScene(std::string(name));
    Build(it->second.build, s);
    Activate(s);
    return &s;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // The operation has no scene until Update reaches it, which leaves the caller time to set
    // allowSceneActivation to false.
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = std::string(name);
    loads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene) {
        op->Complete();
        return op;
    }
    unloads_.emplace_back(scene, op);
    return op;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

GameObject* SceneManager::Find(std::string_view path) const {
    for (const auto& s : scenes_)
        if (GameObject* g = s->Find(path)) return g;
    return nullptr;
}

void SceneManager::Update() {
    // Loads finish in request order; one held back keeps the later ones waiting behind it.
    while (!loads_.empty()) {
        std::shared_ptr<SceneLoadOperation> op = loads_.front();
        if (!op->built_) {
            // The scene is listed from the first frame, whether or not its builder can run yet.
            if (!op->scene_) op->scene_ = &NewScene(op->name_);
            auto it = builders_.find(op->name_);
            // A load waits here if its builder has a check, activation is not allowed and the
            // check fails. With activation allowed the check is not even called.
            const bool waiting =
                it != builders_.end() && it->second.ready && !op->allowSceneActivation && !it->second.ready();
            if (waiting) break;
            // Keeps a load that is held back after this point from being built again on the next
            // call.
            op->built_ = true;
            if (it != builders_.end()) Build(it->second.build, *op->scene_);
            op->SetProgress(0.9f);
        }
        // The built load stays at the front, so the next Update comes straight back to this test.
        if (!op->allowSceneActivation) break;
        // Removed before activation, because waking objects may request loads themselves; those
        // join the queue and are handled by this same loop. The local pointer keeps the operation
        // alive.
        loads_.erase(loads_.begin());
        Activate(*op->scene_);
        op->Complete();
    }
    // Taken out first: an unload requested while these run waits for the next Update.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& [scene, op] : unloads) {
        DestroyScene(scene);
        op->Complete();
    }
}

void SceneManager::DestroyScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    // Just the address is compared before this point, so a scene no longer listed is skipped and
    // its unload still completes.
    if (it == scenes_.end()) return;
    while (scene->rootCount() > 0) context_.Destroy(scene->GetRoot(0));
    // Destroyed roots have moved to the context; finish them before the scene goes.
    context_.RunDestruction();
    scenes_.erase(it);
}

void SceneManager::Clear() {
    loads_.clear();
    // Pending requests are dropped without being completed, so their callbacks do not run from
    // here.
    unloads_.clear();
    while (!scenes_.empty()) DestroyScene(scenes_.back().get());
}

}  // namespace engine
