// Every component of a type in the loaded scenes, active or not.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"

namespace monkey {

template <class T>
std::vector<T*> AllOf(engine::Engine& engine) {
    std::vector<T*> out;
    for (int s = 0; s < engine.scenes().sceneCount(); ++s) {
        const engine::Scene* scene = engine.scenes().GetSceneAt(s);
        for (int r = 0; r < scene->rootCount(); ++r) scene->GetRoot(r)->GetComponentsInChildren(out);
    }
    return out;
}

}  // namespace monkey
