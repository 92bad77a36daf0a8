#include "content/props/PlaythingBuilder.h"

#include <algorithm>

#include "content/play/HouseBuilder.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/UseGravityOnCollision.h"

namespace content::props {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;

std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape, const Vector3& size) {
    const float radius = std::min(size.x, size.z) * 0.5f;
    switch (shape) {
        case Shape::Box:
            return Primitives::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.25f);
        case Shape::Ball:
            return Primitives::Sphere(radius, 16, 10);
        case Shape::Cylinder:
            return Primitives::Cylinder(radius, size.y, 16);
        case Shape::Cone:
            return Primitives::Cone(radius, size.y, 14);
        case Shape::Capsule:
            return Primitives::Capsule(radius, size.y, 12, 6);
        case Shape::Ring:
            return Primitives::Torus(radius * 0.7f, radius * 0.3f, 18, 8);
    }
    return Primitives::Box(size);
}

game::Interactable& AddPlaything(engine::Scene& scene, GameObject* parent, const PlaythingSpec& plan) {
    GameObject& root = scene.CreateGameObject(plan.name, parent);
    root.SetActive(false);  // every field set before anything wakes
    root.tag = kPlaythingTag;
    root.transform().SetLocalPosition(plan.at + Vector3(0.f, plan.size.y * 0.5f + 0.01f, 0.f));

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(plan.mass);
    body.SetFreezeRotation(true);  // toys stay upright for small hands
    body.SetDrag(0.2f);
    body.SetIsKinematic(plan.startKinematic);
    // A floating thing never falls, not even in the frame before its behaviour starts.
    if (plan.floating) body.SetUseGravity(false);
    auto& surface = root.AddComponent<engine::BoxCollider>();
    surface.SetSize(plan.size);
    surface.SetMaterial({0.7f, 0.15f});
    auto& interactable = root.AddComponent<game::Interactable>();
    interactable.InteractableType = plan.type;
    if (plan.storable) root.AddComponent<game::InteractableStorable>().Size = plan.storableSize;
    if (plan.changeTransform) {
        auto& change = root.AddComponent<game::ChangeTransformOnDrag>();
        change.ScaleOnStartDrag = Vector3(1.15f);
        change.RotationOnStartDrag = {0.f, 0.f, 12.f};
    }
    if (plan.floating) root.AddComponent<game::UseGravityOnCollision>();

    GameObject& view =
        house::Part(scene, "View", &root, ShapeMesh(plan.shape, plan.size), plan.color, Vector3(0.f));
    if (plan.floating) {
        // What a thing dropped on it bumps into while the solid box is off.
        view.AddComponent<engine::BoxCollider>().SetSize(plan.size);
    }

    GameObject& touch = scene.CreateGameObject("Touch", &root);
    auto& area = touch.AddComponent<engine::TouchCollider>();
    // Never smaller than a fingertip.
    area.size = {std::max(plan.size.x, 0.45f), std::max(plan.size.y, 0.45f)};
    auto& dnd = touch.AddComponent<game::InteractableDragAndDrop>();
    dnd.Interactable = &interactable;
    dnd.BackToStartingPositionWhenReleased = plan.backToStart;
    dnd.DraggingMaterial = {0.f, 0.f};  // slides past what it brushes while held

    GameObject& between = scene.CreateGameObject("BetweenInteractables", &root);
    between.SetLayer(kBetweenLayer);
    auto& betweenBox = between.AddComponent<engine::BoxCollider>();
    betweenBox.SetSize(plan.size * 1.05f);
    betweenBox.SetIsTrigger(true);
    auto& trigger = between.AddComponent<game::BetweenInteractablesTrigger>();

    interactable.View = &view;
    interactable.Rigidbody = &body;
    interactable.TouchCollider = &area;
    interactable.SurfaceCollider = &surface;
    interactable.BetweenInteractablesCollider = &betweenBox;
    interactable.BetweenInteractablesTrigger = &trigger;
    root.SetActive(true);
    return interactable;
}

GameObject& AddReceiverBox(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Vector3& at, const Vector3& size) {
    GameObject& g = scene.CreateGameObject(name, parent);
    g.SetLayer(kReceiverLayer);
    g.transform().SetLocalPosition(at);
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return g;
}

}  // namespace content::props
