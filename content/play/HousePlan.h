// The nursery as its data files describe it, read and checked: the rooms in order with their
// traits, each room's shell, its tree of drawn parts, its movable things and its piles.
#pragma once

#include <string>
#include <vector>

#include "content/props/PlaythingBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace content::house {

/// A primitive mesh by its kind and the arguments of its engine::Primitives maker, in order.
struct MeshPlan {
    std::string kind;
    std::vector<float> args;
};

struct ColliderPlan {
    engine::Vector3 size{1.f};
    engine::Vector3 center{0.f};
    bool trigger = false;
};

/// A value checked against its field when the file was read (a choice already a number).
struct FieldSetting {
    const engine::FieldInfo* field = nullptr;
    engine::FieldValue value;
};

struct ComponentPlan {
    const engine::ComponentTypes::Type* type = nullptr;
    std::vector<FieldSetting> fields;
};

struct PartPlan {
    std::string name;
    bool drawn = false;
    MeshPlan mesh;
    engine::Color color = engine::Color::White();
    bool lit = true;
    engine::Vector3 at{0.f}, euler{0.f}, scale{1.f};
    int layer = 0;
    std::string tag = "Untagged";
    bool active = true;
    std::vector<ColliderPlan> colliders;
    /// Behaviour on the part itself (a receiver box's), after its colliders.
    std::vector<ComponentPlan> components;
    std::vector<PartPlan> children;
};

/// A movable thing: its shape and body, the components it carries, what its view adds.
struct ThingPlan {
    props::PlaythingPlan plan;
    /// A part of the room (a path below the room's view) it stands on; empty: the view itself.
    std::string parent;
    std::vector<ComponentPlan> components;
    std::vector<PartPlan> view;
};

/// A row of like things taken one by one.
struct PilePlan {
    std::string name;
    engine::Vector3 at{0.f};
    float separation = 0.4f;
    std::vector<ThingPlan> members;
};

struct ShellPlan {
    bool yard = false;
    engine::Color floor, wall, trim;  // indoor rooms
    float gate = 0.f;                 // yards: the opening in the back fence
    int facade = 0;                   // yards: the side where the house stands (-1, +1, 0)
};

struct RoomPlan {
    std::string name;
    std::string file;
    float light = 1.f;
    bool glow = false;
    bool theatre = false;
    ShellPlan shell;
    std::vector<PartPlan> parts;
    std::vector<ThingPlan> things;
    std::vector<PilePlan> piles;
};

struct HousePlan {
    std::vector<RoomPlan> rooms;
};

}  // namespace content::house
