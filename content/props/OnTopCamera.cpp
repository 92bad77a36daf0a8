/*
 * Draws one layer in a second pass over the main camera's picture, and copies the main camera's
 * lens to the second camera in every late update.
 */
#include "content/props/OnTopCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interaction/Layers.h"

namespace content::props {

namespace {
constexpr uint32_t kOnTopMask = 1u << game::layers::kOnTop;
}

void OnTopCamera::LateUpdate() {
    engine::Camera* main = mainCamera.get();
    auto* own = GetComponent<engine::Camera>();
    // With either camera missing, the last copied lens stays.
    if (!main || !own) return;
    own->orthographic = main->orthographic;
    own->fieldOfView = main->fieldOfView;
    own->orthographicSize = main->orthographicSize;
    own->nearClipPlane = main->nearClipPlane;
    own->farClipPlane = main->farClipPlane;
    own->rect = main->rect;
}

OnTopCamera& OnTopCamera::AddTo(engine::Camera& main) {
    engine::GameObject& g = main.gameObject().scene().CreateGameObject("OnTopCamera", &main.gameObject());
    auto& camera = g.AddComponent<engine::Camera>();
    camera.cullingMask = kOnTopMask;
    camera.clearFlags = engine::CameraClearFlags::Depth;
    // A higher depth draws later, over the main picture.
    camera.depth = main.depth + 1.f;
    main.cullingMask &= ~kOnTopMask;
    auto& follower = g.AddComponent<OnTopCamera>();
    follower.mainCamera = &main;
    // Copies the lens at once, without waiting for the first update.
    follower.LateUpdate();
    return follower;
}

}  // namespace content::props
