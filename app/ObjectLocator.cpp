/*
 * Walks the object trees of the loaded scenes to turn a path into one object, and that object into
 * a screen point. Find collects matches through ForEachObject and settles on a single object or an
 * error text; SpotOf then picks a world point or a rectangle centre for it. World points go
 * through Seen, which needs a main camera with the point in front of it. Nothing is kept between
 * calls, so results reflect the scenes at that moment.
 */
#include "app/ObjectLocator.h"

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::GameObject;

namespace {

// A destroyed object is skipped together with everything below it. `fn` runs on the parent before
// its children are counted.
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
    if (g.IsDestroyed()) return;
    fn(g);
    const engine::Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), fn);
}

// The size must be strictly greater so that a character exists before the suffix. For
// "Room/Lamp/Switch" and "Lamp/Switch" that is index 16 - 11 - 1 = 4, a '/', so it matches;
// "amp/Switch" finds 'L' there and does not.
bool EndsWithPath(const std::string& full, std::string_view suffix) {
    return full.size() > suffix.size() &&
           full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           full[full.size() - suffix.size() - 1] == '/';
}

std::string Listing(const std::vector<GameObject*>& objects) {
    std::string s;
    const size_t shown = std::min<size_t>(objects.size(), 4);
    for (size_t i = 0; i < shown; ++i) s += (i ? ", " : "") + objects[i]->path();
    if (objects.size() > shown) s += ", ...";
    return s;
}

ScreenSpot Seen(GameObject& object, const engine::Vector3& world, const char* what) {
    ScreenSpot spot;
    engine::Camera* camera = engine::Camera::main(object.context());
    if (!camera) {
        spot.error = "no main camera sees " + std::string(what) + " of '" + object.path() + "'";
        return spot;
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    // Written as a negated comparison so that a NaN depth is refused along with zero and negative
    // ones.
    if (!(p.z > 0.f)) {
        spot.error = std::string(what) + " of '" + object.path() + "' is behind the main camera";
        return spot;
    }
    spot.ok = true;
    spot.point = {p.x, p.y};
    spot.depth = p.z;
    return spot;
}

// The object's own touch area, else the first of its descendants', depth first; only areas a
// finger can reach (enabled, on an active object) count.
const engine::TouchCollider* FirstTouchArea(const GameObject& g) {
    std::vector<engine::TouchCollider*> areas;
    g.GetComponentsInChildren(areas);
    for (const engine::TouchCollider* a : areas)
        if (a->isActiveAndEnabled()) return a;
    return nullptr;
}

}  // namespace

void ObjectLocator::ForEachObject(engine::Context& context, const std::function<void(GameObject&)>& fn) {
    engine::SceneManager& scenes = context.scenes();
    for (int s = 0; s < scenes.sceneCount(); ++s) {
        const engine::Scene* scene = scenes.GetSceneAt(s);
        if (!scene->isLoaded()) continue;
        for (int r = 0; r < scene->rootCount(); ++r) Walk(*scene->GetRoot(r), fn);
    }
}

// One pass fills both lists, and a match on the end of a path counts only when no full path
// matched.
ObjectLookup ObjectLocator::Find(engine::Context& context, std::string_view path) {
    std::vector<GameObject*> exact, ending;
    ForEachObject(context, [&](GameObject& g) {
        const std::string full = g.path();
        if (full == path)
            exact.push_back(&g);
        else if (EndsWithPath(full, path))
            ending.push_back(&g);
    });
    std::vector<GameObject*>& found = exact.empty() ? ending : exact;
    // Inactive objects are dropped only to settle a tie, so a lone match is returned even when it
    // is inactive.
    if (found.size() > 1) std::erase_if(found, [](GameObject* g) { return !g->activeInHierarchy(); });
    ObjectLookup result;
    if (found.size() == 1) {
        result.object = found.front();
    } else if (found.empty()) {
        const size_t before = (exact.empty() ? ending : exact).size();
        result.error =
            before == 0 ? "no object '" + std::string(path) + "' in the loaded scenes"
                        : "the path '" + std::string(path) + "' names only inactive objects, more than one";
    } else {
        result.error = "the path '" + std::string(path) + "' is ambiguous: " + std::to_string(found.size()) +
                       " objects match (" + Listing(found) + ")";
    }
    return result;
}

ScreenSpot ObjectLocator::SpotOf(GameObject& object) {
    if (const auto* area = FirstTouchArea(object)) {
        // The area faces the camera; its offset runs along the camera's own axes.
        engine::Vector3 centre = area->transform().position();
        // The offset is scaled by the absolute scale, so a mirrored object does not flip it:
        // offset 0.5 with scale -2 moves the centre 1 unit along the camera's right. Without a
        // main camera the shift is skipped, and Seen reports the error.
        if (area->offset != engine::Vector2(0.f))
            if (engine::Camera* camera = engine::Camera::main(object.context())) {
                const engine::Transform& cam = camera->transform();
                const engine::Vector3 scale = area->transform().lossyScale();
                centre += cam.right() * (area->offset.x * std::fabs(scale.x)) +
                          cam.up() * (area->offset.y * std::fabs(scale.y));
            }
        return Seen(object, centre, "the touch area");
    }
    // A rectangle already has its centre in screen terms, so no camera is needed and depth stays
    // 0.
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        ScreenSpot spot;
        spot.ok = true;
        spot.point = rect->screenCenter();
        return spot;
    }
    return Seen(object, object.transform().position(), "the position");
}

}  // namespace app
