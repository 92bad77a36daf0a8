// Finds the objects of the loaded scenes by path, and where on the screen a finger would touch
// them, for scripts and the state dump.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace app {

struct ObjectLookup {
    engine::GameObject* object = nullptr;
    std::string error;  // why nothing was found
};

struct ScreenSpot {
    bool ok = false;
    engine::Vector2 point{0.f};  // pixels from the bottom left
    float depth = 0.f;           // in front of the main camera; 0 for the user interface
    std::string error;
};

class ObjectLocator {
public:
    /// Every object of every loaded scene, parents before children, in scene and sibling order.
    static void ForEachObject(engine::Context& context, const std::function<void(engine::GameObject&)>& fn);

    /// The object whose full path is `path`, else the one whose path ends with "/" + `path`.
    /// When several match, only those active in the hierarchy count; still several is an
    /// error listing some of them, as is none.
    static ObjectLookup Find(engine::Context& context, std::string_view path);

    /// Where to touch `object`: the centre of its enabled touch area (its own, else the first
    /// among its descendants) seen by the main camera, else the centre of its user-interface
    /// rectangle, else its position seen by the main camera.
    static ScreenSpot SpotOf(engine::GameObject& object);
};

}  // namespace app
