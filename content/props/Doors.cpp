/*
 * Gives furniture working doors by measuring what is drawn. LeafBounds boxes the leaf in its own
 * space, PoseFor turns that box into a touch rectangle for the closed and the open pose, and
 * MakeDoor stores both in a Door on a new touch object beside the leaf. The furniture builders ask
 * FindDoor first, so a repeated call hands back the same door, while AddDoor makes a new one each
 * time. The wardrobe has to move its leaf's pivot before MakeDoor reads the leaf's position, and
 * build its rod and eyes before they are looked up by name.
 */
#include "content/props/Doors.h"

#include <algorithm>
#include <string>

#include "content/play/HouseBuilder.h"
#include "content/play/RoomBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/interaction/WardrobeDoorAnimation.h"

namespace content::props {

using engine::GameObject;
using engine::Vector3;

namespace {

// MakeDoor creates the touch object under this name and FindDoor searches for it; if the two
// differed, repeated calls would build new doors.
constexpr const char* kDoorName = "Door";

/// The box the leaf's drawn parts fill, in the leaf's own space.
engine::Bounds LeafBounds(const GameObject& leaf) {
    engine::Bounds box;
    bool any = false;
    const auto add = [&](const GameObject& part, bool isLeaf) {
        const auto* renderer = part.GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->mesh) return;
        const engine::Bounds& b = renderer->mesh->bounds();
        const engine::Transform& t = part.transform();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f,
                               (corner & 4) ? 1.f : -1.f);
            Vector3 p = b.center + b.extents * sign;
            // Child corners are scaled, turned, then moved into the leaf's space; the leaf's own
            // mesh is there already. Direct children alone are visited, so deeper parts do not
            // widen the box.
            if (!isLeaf) p = t.localPosition() + t.localRotation() * (t.localScale() * p);
            // The first corner starts the box, otherwise the default box would be counted as part
            // of the leaf.
            if (!any) box = engine::Bounds{p, Vector3(0.f)};
            any = true;
            box.Encapsulate(p);
        }
    };
    add(leaf, true);
    for (int i = 0; i < leaf.transform().childCount(); ++i)
        add(leaf.transform().GetChild(i)->gameObject(), false);
    return box;
}

struct TouchPose {
    Vector3 position;
    Vector3 scale;
};

/// The touch area that covers the leaf as the camera sees it when the leaf stands at `at`, turned
/// to `euler` and scaled by `scale`: the rectangle around its corners, at its nearest depth.
TouchPose PoseFor(const engine::Bounds& leaf, const Vector3& at, const Vector3& euler, const Vector3& scale) {
    const engine::Quaternion turn = engine::math::FromEuler(euler);
    Vector3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
        // All eight corners are needed because a turned box has new extremes. The result is in the
        // space of the leaf's parent, where the touch object stands too.
        const Vector3 p = at + turn * (scale * (leaf.center + leaf.extents * sign));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector3 size = hi - lo;
    // A leaf seen edge-on almost vanishes: 0.04 thick and turned by 90 degrees it would be 0.04
    // wide, so it is widened to 0.35 about its centre.
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, lo.z},
            {std::max(size.x, kMinTouchSide), std::max(size.y, kMinTouchSide), 1.f}};
}

game::Door& MakeDoor(engine::Scene& scene, GameObject& leaf, const DoorSettings& settings,
                     const Vector3& openScale) {
    GameObject* furniture = leaf.parentObject();
    const engine::Bounds bounds = LeafBounds(leaf);
    // The leaf must stand in its closed position when this runs; its current turn does not matter,
    // since the box is in its own space.
    const Vector3 closedAt = leaf.transform().localPosition();
    const Vector3 openAt = settings.isDrawer ? closedAt + settings.drawerTravel : closedAt;
    const TouchPose closed = PoseFor(bounds, closedAt, settings.closedAngle, Vector3(1.f));
    const TouchPose open = PoseFor(bounds, openAt, settings.openedAngle, openScale);

    // A sibling of the leaf, not a child, so the leaf's turning does not carry the touch area
    // along.
    GameObject& touch = scene.CreateGameObject(kDoorName, furniture);
    touch.AddComponent<engine::TouchCollider>();  // 1 x 1, sized by the object's scale
    auto& door = touch.AddComponent<game::Door>();
    door.DoorTransform = &leaf;
    door.DoorOpenedAngle = settings.openedAngle;
    door.DoorClosedAngle = settings.closedAngle;
    door.OutBack = settings.outBack;
    door.IsDrawer = settings.isDrawer;
    door.DrawerPositionClosed = closedAt;
    door.DrawerPositionOpened = openAt;
    door.ColliderPositionClosed = closed.position;
    door.ColliderScaleClosed = closed.scale;
    door.ColliderPositionOpen = open.position;
    door.ColliderScaleOpen = open.scale;
    // Placed closed now, so the area is right before the door's first frame.
    touch.transform().SetLocalPosition(closed.position);
    touch.transform().SetLocalScale(closed.scale);
    leaf.transform().SetLocalEulerAngles(settings.closedAngle);
    return door;
}

GameObject* FindLeaf(const GameObject& furniture, const char* leafName) {
    GameObject* leaf = furniture.Find(leafName);
    if (!leaf)
        engine::Log::Error("No door leaf \"" + std::string(leafName) + "\" in " + furniture.path() +
                           "; it gets no door.");
    return leaf;
}

/// The furniture's own drawn box, in its space (its floor is the bottom).
engine::Bounds BodyBounds(const GameObject& furniture) {
    const auto* renderer = furniture.GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->mesh) return renderer->mesh->bounds();
    // Without a mesh a unit box about the origin stands in, with its floor at -0.5 and its top at
    // 0.5.
    return engine::Bounds{Vector3(0.f), Vector3(0.5f)};
}

void BuildRod(engine::Scene& scene, GameObject& wardrobe, float floorY, float width, float z) {
    namespace p = house::palette;
    // The rail's origin lies on the wardrobe's floor, so the rod's closed height counts from the
    // floor wherever the wardrobe's own origin is.
    GameObject& rail = house::Node(scene, "RodRail", &wardrobe, {0.f, floorY, 0.f});
    GameObject& rod =
        house::Node(scene, "WardrobeRod", &rail, {0.f, game::WardrobeDoorAnimation::kRodClosedY, z});
    house::Part(scene, "Bar", &rod, engine::Primitives::Cylinder(0.05f, width, 12), p::darkWood, Vector3(0.f),
                {0.f, 0.f, 90.f});
    const engine::Color hangers[] = {p::pink, p::mint, p::butter};
    for (int i = 0; i < 3; ++i) {
        const float x = width * (static_cast<float>(i) - 1.f) * 0.3f;
        house::Part(scene, "Hanger" + std::to_string(i), &rod, engine::Primitives::Cone(0.16f, 0.14f, 10),
                    hangers[i], {x, -0.1f, 0.f});
    }
}

void BuildEyes(engine::Scene& scene, GameObject& wardrobe, float y, float z) {
    namespace p = house::palette;
    GameObject& eyes = house::Node(scene, "WardrobeEyes", &wardrobe, {0.f, y, z});
    for (int side = -1; side <= 1; side += 2) {
        GameObject& eye = house::Part(scene, side < 0 ? "EyeLeft" : "EyeRight", &eyes,
                                      engine::Primitives::Sphere(0.14f, 14, 8), p::white,
                                      {0.28f * static_cast<float>(side), 0.f, 0.f});
        // The pupil is a child, so it is flattened too: its front comes to (0.11 + 0.06) * 0.4 =
        // 0.068, just past the eye's 0.14 * 0.4 = 0.056, and stays visible.
        eye.transform().SetLocalScale({1.f, 1.f, 0.4f});
        // Looking down at the child while shut; the flip sends the gaze up when it opens.
        house::Part(scene, "Pupil", &eye, engine::Primitives::Sphere(0.06f, 10, 6), p::ink,
                    {0.f, -0.05f, -0.11f});
    }
}

}  // namespace

game::Door& AddDoor(engine::Scene& scene, GameObject& leaf, const DoorSettings& settings) {
    return MakeDoor(scene, leaf, settings, Vector3(1.f));
}

game::Door* FindDoor(const GameObject& furniture) {
    const GameObject* touch = furniture.Find(kDoorName);
    return touch ? touch->GetComponent<game::Door>() : nullptr;
}

game::Door* AddCupboardDoor(engine::Scene& scene, GameObject& cupboard) {
    if (game::Door* existing = FindDoor(cupboard)) return existing;
    GameObject* leaf = FindLeaf(cupboard, "CupboardDoor");
    if (!leaf) return nullptr;
    DoorSettings settings;
    settings.openedAngle = {0.f, 100.f, 0.f};  // a little past square, clear of the shelves
    return &AddDoor(scene, *leaf, settings);
}

game::Door* AddToyChestLid(engine::Scene& scene, GameObject& chest) {
    if (game::Door* existing = FindDoor(chest)) return existing;
    GameObject* lid = FindLeaf(chest, "ToyChestLid");
    if (!lid) return nullptr;
    DoorSettings settings;
    settings.openedAngle = {80.f, 0.f, 0.f};  // up, leaning toward the child, never into the wall
    return &AddDoor(scene, *lid, settings);
}

game::Door* AddWardrobeDoor(engine::Scene& scene, GameObject& wardrobe) {
    if (game::Door* existing = FindDoor(wardrobe)) return existing;
    GameObject* leaf = FindLeaf(wardrobe, "WardrobeDoor");
    if (!leaf) return nullptr;

    // The door folds up toward its top edge, so that edge becomes its pivot.
    const engine::Bounds before = LeafBounds(*leaf);
    const float top = before.max().y;
    Vector3 at = leaf->transform().localPosition();
    // The pivot goes up by top and each child down by top, so the drawn children stay put: with
    // top 1.8 a leaf at 0.1 goes to 1.9 and a child at 0.9 goes to -0.9, still 1.0 in the
    // wardrobe. A mesh on the leaf itself would be shifted.
    at.y += top;
    leaf->transform().SetLocalPosition(at);
    for (int i = 0; i < leaf->transform().childCount(); ++i) {
        engine::Transform& part = *leaf->transform().GetChild(i);
        Vector3 p = part.localPosition();
        p.y -= top;
        part.SetLocalPosition(p);
    }

    DoorSettings settings;
    settings.openedAngle = settings.closedAngle;  // it folds, it does not swing
    game::Door& door = MakeDoor(scene, *leaf, settings, game::WardrobeDoorAnimation::kDoorOpenScale);
    const engine::Bounds leafBox = LeafBounds(*leaf);
    // The leaf's nearest face in the wardrobe's space. Smaller z is nearer the camera, so the rod
    // and the eyes are set in front of it by 0.12 and 0.06.
    const float front = at.z + leafBox.min().z;
    const engine::Bounds body = BodyBounds(wardrobe);
    const float floorY = body.min().y;
    BuildRod(scene, wardrobe, floorY, leafBox.size().x - 0.2f, front - 0.12f);
    BuildEyes(scene, wardrobe, body.max().y - 0.45f, front - 0.06f);

    auto& fold = door.gameObject().AddComponent<game::WardrobeDoorAnimation>();
    fold.WardrobeDoor = leaf;
    // These paths repeat the names given in BuildRod and BuildEyes; a rename there has to be made
    // here as well.
    fold.WardrobeRod = wardrobe.Find("RodRail/WardrobeRod");
    fold.WardrobeEyes = wardrobe.Find("WardrobeEyes");
    return &door;
}

void AddFurnitureDoors(engine::Scene& scene) {
    using Builder = game::Door* (*)(engine::Scene&, GameObject&);
    const struct {
        const char* room;
        const char* piece;
        Builder build;
    } furniture[] = {{"Kitchen", "Cupboard", AddCupboardDoor},
                     {"Playroom", "ToyChest", AddToyChestLid},
                     {"Bedroom", "Wardrobe", AddWardrobeDoor}};
    for (const auto& f : furniture) {
        GameObject* view = house::RoomViewNamed(scene, f.room);
        // A missing room and a missing piece end in the same error line, and the loop goes on to
        // the next piece.
        if (GameObject* piece = view ? view->Find(f.piece) : nullptr)
            f.build(scene, *piece);
        else
            engine::Log::Error(std::string("No ") + f.piece + " in the " + f.room + "; it gets no door.");
    }
}

}  // namespace content::props
