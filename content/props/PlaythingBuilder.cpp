/*
 * Turns a PlaythingPlan into an object that can be dragged. MakePlaything translates the plan into
 * the factory's parts and paints the view, FinishPlaything adds what a floating thing needs, and
 * AddPlaything runs both with the optional components in between. The wake comes last, so that the
 * components find their fields set. AddReceiverBox stands apart and makes the trigger boxes that
 * receive such things.
 */
#include "content/props/PlaythingBuilder.h"

#include <algorithm>

#include "content/play/HouseBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/InteractableFactory.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/Layers.h"
#include "game/interaction/UseGravityOnCollision.h"

namespace content::props {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;

std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape, const Vector3& size) {
    // Round shapes take the smaller of width and depth, so they stay within the box's sides. A
    // ball ignores the height.
    const float radius = std::min(size.x, size.z) * 0.5f;
    switch (shape) {
        case Shape::Box:
            // A quarter of the thinnest side, well under the half at which opposite roundings
            // would meet.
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
            // Ring and tube together reach the radius: for 0.15 that is 0.105 + 0.045.
            return Primitives::Torus(radius * 0.7f, radius * 0.3f, 18, 8);
    }
    // Reached only by a value outside the enum.
    return Primitives::Box(size);
}

game::Interactable& MakePlaything(engine::Scene& scene, GameObject* parent, const PlaythingPlan& plan) {
    game::InteractableParts parts;
    parts.name = plan.name;
    // The plan gives the bottom but the body is placed by its middle. The extra 0.01 starts it
    // just clear of the surface; callers that need an exact centre subtract both, as the biscuits
    // and the stored toys do.
    parts.localPosition = plan.at + Vector3(0.f, plan.size.y * 0.5f + 0.01f, 0.f);
    parts.size = plan.size;
    parts.surfaceMaterial = {0.7f, 0.15f};
    parts.mass = plan.mass;
    parts.drag = 0.2f;
    parts.kinematic = plan.startKinematic;
    // A floating thing never falls, not even in the frame before its behaviour starts.
    parts.gravity = !plan.floating;
    // Never smaller than a fingertip.
    parts.touchSize = {std::max(plan.size.x, 0.45f), std::max(plan.size.y, 0.45f)};
    parts.type = plan.type;
    parts.backToStart = plan.backToStart;
    parts.draggingMaterial = {0.f, 0.f};  // slides past what it brushes while held
    game::Interactable& interactable = game::MakeInteractable(scene, parent, parts);
    interactable.gameObject().tag = kPlaythingTag;
    house::Paint(*interactable.View, ShapeMesh(plan.shape, plan.size), plan.color);
    return interactable;
}

// Has to run before the wake. A plan that does not float gets nothing here.
void FinishPlaything(game::Interactable& interactable, const PlaythingPlan& plan) {
    if (!plan.floating) return;
    interactable.gameObject().AddComponent<game::UseGravityOnCollision>();
    // What a thing dropped on it bumps into while the solid box is off.
    if (GameObject* view = interactable.View.get())
        view->AddComponent<engine::BoxCollider>().SetSize(plan.size);
}

game::Interactable& AddPlaything(engine::Scene& scene, GameObject* parent, const PlaythingPlan& plan) {
    game::Interactable& interactable = MakePlaything(scene, parent, plan);
    GameObject& root = interactable.gameObject();
    if (plan.storable) root.AddComponent<game::InteractableStorable>().Size = plan.storableSize;
    if (plan.changeTransform) {
        auto& change = root.AddComponent<game::ChangeTransformOnDrag>();
        change.ScaleOnStartDrag = Vector3(1.15f);
        change.RotationOnStartDrag = {0.f, 0.f, 12.f};
    }
    FinishPlaything(interactable, plan);
    // A failed wake is only logged. The thing is returned either way, so the caller gets no sign
    // of it.
    if (const std::string error = game::WakeInteractable(interactable); !error.empty())
        engine::Log::Error(error);
    return interactable;
}

GameObject& AddReceiverBox(engine::Scene& scene, const std::string& name, GameObject* parent,
                           const Vector3& at, const Vector3& size) {
    GameObject& g = scene.CreateGameObject(name, parent);
    g.SetLayer(game::layers::kReceivers);
    g.transform().SetLocalPosition(at);
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    // A trigger notices what enters it without pushing it away.
    box.SetIsTrigger(true);
    return g;
}

}  // namespace content::props
