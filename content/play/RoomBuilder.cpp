/*
 * Turns the plans of a house into scene objects. BuildRoom picks the shell, then builds the parts,
 * the things and the piles, in that order, because a thing may name a part as its parent. Parts
 * are built recursively with their meshes, colliders and components; things go through the
 * plaything builder and are woken at the end, and piles reuse BuildThing for their members. Plans
 * are only read: a pile changes a copy. Names that can't be resolved are logged rather than
 * stopping the build.
 */
#include "content/play/RoomBuilder.h"

#include <algorithm>

#include "content/play/HouseBuilder.h"
#include "content/play/HouseFiles.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/interaction/DragAndDropFromCluster.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableFactory.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/UseGravityOnCollision.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Scene;
using engine::Vector3;

// Arguments are positional and each missing one gets its own default: a cylinder with the two
// values 2 and 0.03 still gets 20 sides. To set a later argument, all those before it must be
// given.
std::shared_ptr<engine::Mesh> MakeMesh(const MeshPlan& mesh) {
    const std::vector<float>& a = mesh.args;
    const auto arg = [&](size_t i, float otherwise) { return i < a.size() ? a[i] : otherwise; };
    const auto count = [&](size_t i, int otherwise) {
        // Counts are stored as floats and cut off, not rounded: 12.9 gives 12.
        return i < a.size() ? static_cast<int>(a[i]) : otherwise;
    };
    const std::string& k = mesh.kind;
    if (k == "box") return Primitives::Box({arg(0, 1.f), arg(1, 1.f), arg(2, 1.f)});
    if (k == "roundedBox")
        return Primitives::RoundedBox({arg(0, 1.f), arg(1, 1.f), arg(2, 1.f)}, arg(3, 0.1f), count(4, 3));
    if (k == "sphere") return Primitives::Sphere(arg(0, 0.5f), count(1, 20), count(2, 12));
    if (k == "capsule") return Primitives::Capsule(arg(0, 0.5f), arg(1, 2.f), count(2, 16), count(3, 4));
    if (k == "cylinder") return Primitives::Cylinder(arg(0, 0.5f), arg(1, 1.f), count(2, 20));
    if (k == "cone") return Primitives::Cone(arg(0, 0.5f), arg(1, 1.f), count(2, 20));
    if (k == "torus") return Primitives::Torus(arg(0, 0.5f), arg(1, 0.15f), count(2, 24), count(3, 12));
    if (k == "plane") return Primitives::Plane(arg(0, 1.f), arg(1, 1.f), count(2, 1));
    // A quad also serves for any kind not matched above, so a misspelt kind shows up as a flat
    // square and not as a null mesh.
    return Primitives::Quad(arg(0, 1.f), arg(1, 1.f));
}

namespace {

void BuildPart(Scene& scene, GameObject& parent, const PartPlan& part) {
    GameObject& g = Node(scene, part.name, &parent, part.at, part.euler);
    g.transform().SetLocalScale(part.scale);
    // Layer 0 means the plan sets none, and the object keeps the layer it was created with.
    if (part.layer != 0) g.SetLayer(part.layer);
    g.tag = part.tag;
    if (part.drawn) {
        auto material = ColourMaterial(part.color, part.name);
        material->lit = part.lit;
        auto& renderer = g.AddComponent<engine::MeshRenderer>();
        renderer.mesh = MakeMesh(part.mesh);
        renderer.SetSharedMaterial(std::move(material));
    }
    for (const ColliderPlan& c : part.colliders) {
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize(c.size);
        box.SetCenter(c.center);
        box.SetIsTrigger(c.trigger);
    }
    for (const ComponentPlan& c : part.components) {
        engine::Component& component = c.type->add(g);
        for (const FieldSetting& f : c.fields) f.field->store(component, f.value);
    }
    for (const PartPlan& child : part.children) BuildPart(scene, g, child);
    // Switched off last, once the components and the whole subtree are in place.
    if (!part.active) g.SetActive(false);
}

// The thing's settings on the component the factory made (on the root or its touch area), or
// on a new one on the root.
void ApplyComponent(game::Interactable& thing, const ComponentPlan& plan) {
    GameObject& root = thing.gameObject();
    // Looks on the root first, then on the touch area, and adds a component only if neither has
    // one. Adding straight away would leave the factory's component with its old settings beside a
    // second one.
    engine::Component* c = plan.type->get(root);
    if (!c && thing.TouchCollider) c = plan.type->get(thing.TouchCollider->gameObject());
    if (!c) c = &plan.type->add(root);
    for (const FieldSetting& f : plan.fields) f.field->store(*c, f.value);  // checked when read
}

// A pile of like things along x, its grab area just in front of it.
void BuildPile(Scene& scene, GameObject& view, const PilePlan& plan) {
    const size_t count = plan.members.size();
    // The first member's size stands for all of them; an empty pile uses 0.3 so that its boxes
    // still have a size.
    const Vector3 size = count == 0 ? Vector3(0.3f) : plan.members.front().plan.size;
    // From outer edge to outer edge: five things 0.3 wide and 0.4 apart give 4 * 0.4 + 0.3 = 1.9.
    // The first then lies at -(1.9 - 0.3) / 2 = -0.8 and the last at 0.8, centred on the pile.
    const float length = plan.separation * static_cast<float>(count > 0 ? count - 1 : 0) + size.x;
    // Tall and deep: a held thing floats well above and behind the row as the camera sees it.
    GameObject& pileObject =
        props::AddReceiverBox(scene, plan.name, &view, plan.at, {length + 0.3f, 3.f, 2.4f});
    pileObject.GetComponent<engine::BoxCollider>()->SetCenter({0.f, 1.2f, 0.8f});
    // Kept inactive until group, members and grab area are linked, so the pile goes live as a
    // whole at the end.
    pileObject.SetActive(false);
    auto& pile = pileObject.AddComponent<game::ReceiverCluster>();
    pile.MaxClusterMembers = static_cast<int>(count);
    pile.SeparationBetweenMembersInX = plan.separation;
    pile.FirstMemberLocalPosition = {-(length - size.x) * 0.5f, 0.f, 0.f};
    GameObject& group = Node(scene, "ClusterGroup", &pileObject, Vector3(0.f));
    pile.ClusterGroup = &group;
    for (size_t i = 0; i < count; ++i) {
        // A copy, because place and kinematic start are overridden and the house plan must stay as
        // it was read.
        ThingPlan member = plan.members[i];
        member.plan.at = pile.FirstMemberLocalPosition +
                         Vector3(plan.separation * static_cast<float>(i), -size.y * 0.5f - 0.01f, 0.f);
        // Set whatever the plan says, so that gravity doesn't pull the row apart.
        member.plan.startKinematic = true;
        game::Interactable& thing = BuildThing(scene, group, member);
        thing.gameObject().AddComponent<game::InteractableCluster>().ParentCluster = &pile;
    }
    GameObject& grab = Node(scene, "Grab", &pileObject, {0.f, 0.f, -size.z * 0.5f - 0.05f});
    // At least 0.55 high, so a row of flat things can still be grabbed.
    grab.AddComponent<engine::TouchCollider>().size = {length + 0.1f, std::max(size.y, 0.45f) + 0.1f};
    grab.AddComponent<game::DragAndDropFromCluster>().Cluster = &pile;
    pileObject.SetActive(true);
}

}  // namespace

// The order matters: settings are applied before FinishPlaything, view parts are added next, and
// waking comes last, when everything is there. A failed wake is logged and the thing is returned
// all the same.
game::Interactable& BuildThing(Scene& scene, GameObject& parent, const ThingPlan& plan) {
    game::Interactable& thing = props::MakePlaything(scene, &parent, plan.plan);
    for (const ComponentPlan& c : plan.components) ApplyComponent(thing, c);
    props::FinishPlaything(thing, plan.plan);
    // Without a view object the plan's view parts are left out.
    if (GameObject* view = thing.View.get())
        for (const PartPlan& part : plan.view) BuildPart(scene, *view, part);
    if (const std::string error = game::WakeInteractable(thing); !error.empty()) engine::Log::Error(error);
    return thing;
}

// Searches the current house for the name and turns the index into a path: a room second in the
// list gives "Room1/RoomView". With duplicate names the first wins. Callers must handle null,
// which means either an unknown name or a view not yet built.
GameObject* RoomViewNamed(Scene& scene, std::string_view name) {
    const HousePlan& house = CurrentHouse();
    for (size_t i = 0; i < house.rooms.size(); ++i) {
        if (house.rooms[i].name != name) continue;
        const std::string path = "Room" + std::to_string(i) + "/RoomView";
        GameObject* view = scene.Find(path);
        if (!view) engine::Log::Error("The play scene has no " + path + " for the " + std::string(name));
        return view;
    }
    engine::Log::Error("The house has no room named " + std::string(name));
    return nullptr;
}

void BuildRoom(Scene& scene, GameObject& shell, GameObject& view, const RoomPlan& room) {
    if (room.shell.yard)
        BuildYardShell(scene, shell, room.shell.gate, room.shell.facade);
    else
        BuildRoomShell(scene, shell, {room.shell.floor, room.shell.wall, room.shell.trim});
    for (const PartPlan& part : room.parts) BuildPart(scene, view, part);
    for (const ThingPlan& thing : room.things) {
        GameObject* parent = thing.parent.empty() ? &view : view.Find(thing.parent);
        if (!parent) {
            engine::Log::Error(view.path() + ": no part '" + thing.parent + "' for " + thing.plan.name);
            // Only this thing is dropped; the rest of the room is still built.
            continue;
        }
        BuildThing(scene, *parent, thing);
    }
    for (const PilePlan& pile : room.piles) BuildPile(scene, view, pile);
}

}  // namespace content::house
