// Room 3, the theatre: the stage with its curtains, two spotlights and the turning ceiling, the
// swinging cloud, the five instruments on the stage, costume hats on their rack and benches
// for the audience.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

namespace {

// The top parameter is the height of the stage's surface measured from the stage's own centre,
// since the instruments are its children. Each one adds its own half height or clearance to it:
// the drum, 0.42 high, is placed at top + 0.21.
void Instruments(engine::Scene& scene, GameObject& stage, float top) {
    GameObject& drum = Part(scene, "Drum", &stage, Primitives::Cylinder(0.36f, 0.42f, 18), p::coral,
                            {-2.0f, top + 0.21f, 0.f});
    Part(scene, "Skin", &drum, Primitives::Cylinder(0.34f, 0.04f, 18), p::cream, {0.f, 0.22f, 0.f});
    Part(scene, "Band", &drum, Primitives::Torus(0.36f, 0.04f, 18, 4), p::butter, {0.f, -0.12f, 0.f});

    // The tilt of -10 degrees leans the keys towards the viewer; keys and black keys are children
    // and tilt along.
    GameObject& keyboard = Box(scene, "Keyboard", &stage, {1.0f, 0.14f, 0.4f}, p::ink,
                               {-1.0f, top + 0.07f, -0.1f}, {-10.f, 0.f, 0.f});
    Box(scene, "Keys", &keyboard, {0.9f, 0.04f, 0.22f}, p::white, {0.f, 0.08f, -0.04f});
    for (int i = 0; i < 4; ++i)
        Box(scene, "BlackKey" + std::to_string(i), &keyboard, {0.07f, 0.05f, 0.12f}, p::ink,
            {-0.3f + 0.2f * static_cast<float>(i), 0.11f, 0.f});

    GameObject& tambourine = Part(scene, "Tambourine", &stage, Primitives::Torus(0.26f, 0.06f, 18, 6),
                                  p::butter, {0.f, top + 0.35f, 0.1f}, {-75.f, 0.f, 0.f});
    Part(scene, "Skin", &tambourine, Primitives::Cylinder(0.24f, 0.02f, 18), p::cream, Vector3(0.f));
    // Each node sits at the centre and is turned by a quarter more than the last, so one fixed
    // offset of 0.27 spreads the discs around the ring of radius 0.26 without any trigonometry.
    for (int i = 0; i < 4; ++i) {
        GameObject& bell = Node(scene, "Jingle" + std::to_string(i), &tambourine, Vector3(0.f),
                                {0.f, 90.f * static_cast<float>(i), 0.f});
        Part(scene, "Disc", &bell, Primitives::Cylinder(0.06f, 0.03f, 10), p::peach, {0.27f, 0.f, 0.f});
    }

    // The node's 10 degree tilt applies to the whole trumpet; the 90 degree turns of tube and bell
    // only lay their upright shapes along x.
    GameObject& trumpet = Node(scene, "Trumpet", &stage, {0.9f, top + 0.2f, 0.f}, {0.f, 0.f, 10.f});
    Part(scene, "Tube", &trumpet, Primitives::Cylinder(0.06f, 0.7f, 10), p::butter, Vector3(0.f),
         {0.f, 0.f, 90.f});
    Part(scene, "Bell", &trumpet, Primitives::Cone(0.18f, 0.3f, 14), p::butter, {0.45f, 0.f, 0.f},
         {0.f, 0.f, 90.f});
    for (int i = 0; i < 3; ++i)
        Part(scene, "Valve" + std::to_string(i), &trumpet, Primitives::Cylinder(0.05f, 0.16f, 8), p::peach,
             {-0.12f + 0.1f * static_cast<float>(i), 0.09f, 0.f});

    // The origin is at the foot, on the stage, so the lean of -15 degrees pivots there and the
    // guitar doesn't lift off.
    GameObject& guitar = Node(scene, "Guitar", &stage, {2.1f, top, 0.2f}, {0.f, 0.f, -15.f});
    // Flattening to 0.4 of the depth makes a sphere into a guitar body. At the hole's height, 0.2
    // above the body's centre, the surface lies at about 0.25 * 0.4 = 0.1 in front, which is the z
    // the hole uses; a new radius or scale means moving the hole.
    Part(scene, "Body", &guitar, Primitives::Sphere(0.32f, 16, 8), p::wood, {0.f, 0.3f, 0.f})
        .transform()
        .SetLocalScale({1.f, 1.f, 0.4f});
    Part(scene, "Upper", &guitar, Primitives::Sphere(0.24f, 16, 8), p::wood, {0.f, 0.68f, 0.f})
        .transform()
        .SetLocalScale({1.f, 1.f, 0.4f});
    Part(scene, "Hole", &guitar, Primitives::Cylinder(0.09f, 0.02f, 12), p::darkWood, {0.f, 0.5f, -0.1f},
         {90.f, 0.f, 0.f});
    Box(scene, "Neck", &guitar, {0.1f, 0.7f, 0.08f}, p::darkWood, {0.f, 1.15f, 0.f});
    Box(scene, "Head", &guitar, {0.16f, 0.18f, 0.08f}, p::coral, {0.f, 1.55f, 0.f});
}

}  // namespace

// Parts of the view measure height from the floor and use kStageTop itself, while children of the
// stage measure from its centre and use half of it. Mixing the two would sink things into the
// stage or leave them floating.
void BuildTheatre(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildRoomShell(scene, shell, {p::darkWood, p::lilacWall, p::pink});

    constexpr float kStageTop = 0.5f;
    GameObject& stage =
        Block(scene, "Stage", &view, {7.0f, kStageTop, 2.2f}, p::wood, {0.f, kStageTop * 0.5f, 1.4f});
    // Stands 0.04 proud of the stage's front, which is at z -1.1 from its centre, so the trim
    // isn't buried in the wood.
    Box(scene, "StageEdge", &stage, {7.05f, 0.12f, 0.12f}, p::coral, {0.f, 0.2f, -1.08f});
    Box(scene, "Backdrop", &view, {6.6f, 2.9f, 0.06f}, p::ink, {0.f, kStageTop + 1.45f, kBackWallZ - 0.05f});
    // The curtains are 3.0 high, so a centre 1.5 above the stage puts their hems on it. Their
    // outer edges, 2.95 + 0.55 = 3.5, line up with the ends of the stage and leave an opening of
    // 4.8.
    const float curtainY = kStageTop + 1.5f;
    Box(scene, "CurtainLeft", &view, {1.1f, 3.0f, 0.16f}, p::coral, {-2.95f, curtainY, 0.45f});
    Box(scene, "CurtainRight", &view, {1.1f, 3.0f, 0.16f}, p::coral, {2.95f, curtainY, 0.45f});
    Box(scene, "Valance", &view, {7.2f, 0.45f, 0.2f}, p::pink, {0.f, kCeilingHeight - 0.3f, 0.42f});

    // A mirrored pair: Spotlight0 at x -3.9 turned by 30 degrees, Spotlight1 at 3.9 turned by -30.
    for (int side = -1; side <= 1; side += 2) {
        GameObject& light =
            Node(scene, side < 0 ? "Spotlight0" : "Spotlight1", &view,
                 {3.9f * static_cast<float>(side), 0.f, -0.6f}, {0.f, -30.f * static_cast<float>(side), 0.f});
        Part(scene, "Stand", &light, Primitives::Cylinder(0.08f, 1.2f, 10), p::ink, {0.f, 0.6f, 0.f});
        GameObject& lamp = Part(scene, "Lamp", &light, Primitives::Cylinder(0.22f, 0.45f, 14), p::ink,
                                {0.f, 1.3f, 0.f}, {-60.f, 0.f, 0.f});
        Part(scene, "Lens", &lamp, Primitives::Cylinder(0.18f, 0.04f, 14), p::butter, {0.f, 0.23f, 0.f});
    }

    // Disc and arms share this node, so turning it about y carries the stars round together.
    GameObject& ceiling = Node(scene, "TurningCeiling", &view, {0.f, kCeilingHeight - 0.12f, -1.0f});
    Part(scene, "Disc", &ceiling, Primitives::Cylinder(1.5f, 0.08f, 32), p::lilac, Vector3(0.f));
    // Six arms of 60 degrees close the circle. The stars, 1.1 out and 0.12 down, hang under the
    // disc of radius 1.5.
    for (int i = 0; i < 6; ++i) {
        GameObject& arm = Node(scene, "Arm" + std::to_string(i), &ceiling, Vector3(0.f),
                               {0.f, 60.f * static_cast<float>(i), 0.f});
        Part(scene, "Star", &arm, Primitives::Sphere(0.12f, 10, 6), i % 2 ? p::butter : p::white,
             {1.1f, -0.12f, 0.f});
    }

    // The node is at the ceiling, where the string is fixed, so rotating it swings the cloud like
    // a pendulum. The string ends at -0.7, a little inside the puff, whose top is at -0.63.
    GameObject& cloud = Node(scene, "SwingingCloud", &view, {-2.6f, kCeilingHeight, -1.6f});
    Part(scene, "String", &cloud, Primitives::Cylinder(0.02f, 0.7f, 6), p::white, {0.f, -0.35f, 0.f});
    GameObject& puff =
        Part(scene, "Puff", &cloud, Primitives::Sphere(0.32f, 14, 8), p::white, {0.f, -0.95f, 0.f});
    Part(scene, "PuffLeft", &puff, Primitives::Sphere(0.24f, 12, 8), p::white, {-0.34f, -0.05f, 0.f});
    Part(scene, "PuffRight", &puff, Primitives::Sphere(0.24f, 12, 8), p::white, {0.34f, -0.05f, 0.f});

    // Half the stage's height, as the block's origin is at its middle.
    Instruments(scene, stage, kStageTop * 0.5f);

    // The hats' y of 0.4 is the top of the 0.8 high rack, measured from its centre.
    GameObject& rack = Block(scene, "HatRack", &view, {0.9f, 0.8f, 0.6f}, p::pink, {-3.9f, 0.4f, -1.6f});
    Hat(scene, "CostumeHat0", &rack, p::butter, {-0.22f, 0.4f, 0.f});
    Hat(scene, "CostumeHat1", &rack, p::sky, {0.22f, 0.4f, 0.f});
    Hat(scene, "CostumeHat2", &rack, p::mint, {0.f, 0.4f, -0.2f});

    // Centres at -1.5 and 1.5 with seats 2.0 wide leave an aisle of 1.0 in the middle.
    for (int i = 0; i < 2; ++i) {
        GameObject& bench = Node(scene, "Bench" + std::to_string(i), &view,
                                 {-1.5f + 3.0f * static_cast<float>(i), 0.f, -3.3f});
        Block(scene, "Seat", &bench, {2.0f, 0.14f, 0.55f}, p::wood, {0.f, 0.45f, 0.f});
        // The legs reach 0.4 and the seat's underside is at 0.38, so they run slightly into it and
        // no gap shows.
        for (float x : {-0.8f, 0.8f})
            Box(scene, x < 0 ? "LegLeft" : "LegRight", &bench, {0.14f, 0.4f, 0.45f}, p::darkWood,
                {x, 0.2f, 0.f});
    }
}

}  // namespace content::house
