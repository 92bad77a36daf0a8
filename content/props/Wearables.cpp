/*
 * Puts wearable things into the rooms from a table written as code. RoomWearables fills a list of
 * plans for one room number, and AddWearables walks the room numbers, finds each room's view and
 * hands every plan to AddWearable. There the plan becomes a plaything first, then gets its drawn
 * trimmings, an instrument component if it has one, and last the wearable component that carries
 * its poses. The plans are temporary: what stays in the scene is what was copied from them into
 * the components.
 */
#include "content/props/Wearables.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/play/HouseBuilder.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "game/interaction/InteractableMusicInstrument.h"
#include "game/interaction/InteractableWearable.h"

namespace content::props {

using engine::GameObject;
using engine::Primitives;
using engine::Scene;
using engine::Vector3;
using game::InteractableType;
using game::MusicInstruments;
namespace p = house::palette;

namespace {

// Bit flags, so one thing can be worn in several places: kHand | kBody is 1 | 4 = 5. A new place
// needs the next free power of two, and its own flag test in AddWearable.
enum Wear : unsigned { kHand = 1, kHead = 2, kBody = 4 };

// Everything needed to build one wearable. The defaults matter, because a plan in RoomWearables
// sets only what differs from them; changing a default moves each thing that left it alone.
struct WearablePlan {
    PlaythingPlan thing;
    unsigned wear = kHand;
    bool hideHair = false;
    bool ignoreHandRotation = false;
    bool instrument = false;
    // Read only when instrument is true, so the DRUM default has no effect on ordinary wearables.
    MusicInstruments which = MusicInstruments::DRUM;
    Vector3 handAt{0.f}, handEuler{0.f};
    // No plan overrides the three scales, so these defaults hold for the whole table: things are
    // set to 0.6 in a hand and to 1 on the head or body.
    Vector3 handScale{0.6f};
    Vector3 headAt{0.f, 0.12f, 0.f}, headEuler{0.f};
    Vector3 headScale{1.f};
    // Body offsets go towards negative Z, the same side the drum, keyboard and guitar are pushed
    // to with their own values.
    Vector3 bodyAt{0.f, 0.f, -0.2f}, bodyEuler{0.f};
    Vector3 bodyScale{1.f};
};

// Fills in the part each plan must state and leaves the poses at their defaults for the caller to
// adjust. It also sets backToStart, so every wearable in the table has it without asking.
WearablePlan Thing(std::string name, Shape shape, engine::Color color, Vector3 at, Vector3 size,
                   unsigned wear) {
    WearablePlan w;
    w.thing.name = std::move(name);
    w.thing.shape = shape;
    w.thing.color = color;
    w.thing.at = at;
    w.thing.size = size;
    w.thing.backToStart = true;
    w.wear = wear;
    return w;
}

// Builds on Thing, so instruments get the same base settings, then sets both instrument and which.
// Setting which alone on a plan would add no instrument component.
WearablePlan Instrument(std::string name, Shape shape, engine::Color color, Vector3 at, Vector3 size,
                        unsigned wear, MusicInstruments which) {
    WearablePlan w = Thing(std::move(name), shape, color, at, size, wear);
    w.instrument = true;
    w.which = which;
    return w;
}

// Little touches that make each thing read at a glance; drawn only.
void Decorate(Scene& scene, GameObject& view, const std::string& name) {
    using house::Part;
    // The name from the plan is the only key here, so renaming a thing in RoomWearables without
    // changing its branch drops the trimmings without an error. Names with no branch, such as
    // Teddy or Scarf, stay plain. The positions are relative to the view node, which is the parent
    // of each part.
    if (name == "CrownHat") {
        // Five points on a circle of radius 0.12, 1.2566 radians (72 degrees) apart. Point 0 sits
        // at x 0.12, z 0; point 1 at about x 0.037, z 0.114. Another number of points needs
        // another step, 2 * pi divided by the count.
        for (int i = 0; i < 5; ++i)
            Part(scene, "Point" + std::to_string(i), &view, Primitives::Cone(0.05f, 0.12f, 8), p::butter,
                 {0.12f * std::cos(1.2566f * static_cast<float>(i)), 0.12f,
                  0.12f * std::sin(1.2566f * static_cast<float>(i))});
    } else if (name == "TopHat") {
        Part(scene, "Brim", &view, Primitives::Cylinder(0.26f, 0.03f, 18), p::ink, {0.f, -0.13f, 0.f});
        Part(scene, "Ribbon", &view, Primitives::Cylinder(0.18f, 0.05f, 18), p::coral, {0.f, -0.08f, 0.f});
    } else if (name == "SunHat") {
        Part(scene, "Brim", &view, Primitives::Cylinder(0.3f, 0.03f, 18), p::butter, {0.f, -0.07f, 0.f});
    } else if (name == "SleepingHatStars" || name == "SleepingHatMoon") {
        Part(scene, "Pompom", &view, Primitives::Sphere(0.07f, 10, 6), p::white, {0.f, 0.2f, 0.f});
        Part(scene, "Band", &view, Primitives::Torus(0.16f, 0.035f, 16, 4), p::white, {0.f, -0.17f, 0.f});
    } else if (name == "Drum") {
        Part(scene, "Skin", &view, Primitives::Cylinder(0.19f, 0.02f, 16), p::cream, {0.f, 0.14f, 0.f});
        Part(scene, "Band", &view, Primitives::Torus(0.2f, 0.03f, 16, 4), p::butter, {0.f, -0.08f, 0.f});
    } else if (name == "Keyboard") {
        Part(scene, "Keys", &view, Primitives::Box({0.48f, 0.03f, 0.12f}), p::white, {0.f, 0.08f, -0.04f});
    } else if (name == "Trumpet") {
        Part(scene, "Bell", &view, Primitives::Cone(0.12f, 0.16f, 12), p::butter, {0.f, 0.24f, 0.f});
    } else if (name == "Guitar") {
        Part(scene, "Neck", &view, Primitives::Box({0.08f, 0.3f, 0.06f}), p::darkWood, {0.f, 0.32f, 0.f});
        // Turned 90 degrees about X so that the flat disc faces along Z, on the negative Z side of
        // the body, instead of lying level like a brim.
        Part(scene, "Hole", &view, Primitives::Cylinder(0.06f, 0.02f, 12), p::darkWood, {0.f, 0.f, -0.09f},
             {90.f, 0.f, 0.f});
    } else if (name == "Flag") {
        Part(scene, "Cloth", &view, Primitives::Box({0.24f, 0.16f, 0.03f}), p::coral, {0.14f, 0.14f, 0.f});
    } else if (name == "Lollipop") {
        Part(scene, "Candy", &view, Primitives::Sphere(0.12f, 14, 8), p::pink, {0.f, 0.2f, 0.f});
    }
}

// The table itself, one case per room number. The case numbers must match the N of the RoomN
// nodes, since AddWearables uses the same number for both. Start positions are relative to the
// room's view, and list order is the order in which the things are created.
std::vector<WearablePlan> RoomWearables(int room) {
    std::vector<WearablePlan> list;
    switch (room) {
        case 0: {
            WearablePlan sunHat = Thing("SunHat", Shape::Cylinder, p::butter, {-2.2f, 0.f, -1.2f},
                                        {0.36f, 0.14f, 0.36f}, kHead);
            sunHat.headAt = {0.f, 0.08f, 0.f};
            list.push_back(sunHat);
            // A flag stays upright in either hand, whatever the arm does.
            WearablePlan flag =
                Thing("Flag", Shape::Cylinder, p::wood, {-3.2f, 0.f, -2.0f}, {0.06f, 0.45f, 0.06f}, kHand);
            flag.ignoreHandRotation = true;
            flag.handAt = {0.f, 0.1f, 0.f};
            list.push_back(flag);
            WearablePlan scarf =
                Thing("Scarf", Shape::Ring, p::mint, {-1.4f, 0.f, -3.2f}, {0.4f, 0.1f, 0.4f}, kBody);
            scarf.bodyAt = {0.f, 0.18f, 0.f};
            list.push_back(scarf);
            break;
        }
        case 1: {
            WearablePlan lollipop =
                Thing("Lollipop", Shape::Cylinder, p::white, {3.4f, 0.f, -3.4f}, {0.05f, 0.3f, 0.05f}, kHand);
            lollipop.handEuler = {0.f, 0.f, 20.f};
            list.push_back(lollipop);
            break;
        }
        case 2: {
            WearablePlan teddy =
                Thing("Teddy", Shape::Ball, p::wood, {-3.3f, 0.f, -1.6f}, {0.36f, 0.36f, 0.36f}, kHand);
            list.push_back(teddy);
            break;
        }
        case 3: {
            // Costume hats: a crown, a top hat that hides the hair, and a party cone that a child can
            // also wave in a hand.
            WearablePlan crown = Thing("CrownHat", Shape::Cylinder, p::butter, {-3.3f, 0.f, -3.3f},
                                       {0.3f, 0.16f, 0.3f}, kHead);
            crown.headAt = {0.f, 0.08f, 0.f};
            list.push_back(crown);
            WearablePlan topHat =
                Thing("TopHat", Shape::Cylinder, p::ink, {3.6f, 0.f, -1.4f}, {0.34f, 0.3f, 0.34f}, kHead);
            topHat.hideHair = true;
            topHat.headAt = {0.f, 0.1f, 0.f};
            list.push_back(topHat);
            // Two flags, so two poses are set: headAt for the head, and handEuler to tilt the cone
            // by 30 degrees in a hand. The place a thing is worn decides which pose matters, so
            // each flag added to a plan calls for a look at its pose.
            WearablePlan party = Thing("PartyHat", Shape::Cone, p::lilac, {2.8f, 0.f, -2.4f},
                                       {0.3f, 0.4f, 0.3f}, kHead | kHand);
            party.headAt = {0.f, 0.18f, 0.f};
            party.handEuler = {0.f, 0.f, -30.f};
            list.push_back(party);
            // The band: each plays its track in the theatre while a child wears it.
            WearablePlan drum = Instrument("Drum", Shape::Cylinder, p::coral, {-2.4f, 0.f, -4.0f},
                                           {0.4f, 0.3f, 0.4f}, kHand | kBody, MusicInstruments::DRUM);
            drum.bodyAt = {0.f, -0.05f, -0.25f};
            drum.bodyEuler = {-20.f, 0.f, 0.f};
            list.push_back(drum);
            WearablePlan keyboard =
                Instrument("Keyboard", Shape::Box, p::ink, {-1.2f, 0.f, -4.0f}, {0.55f, 0.14f, 0.22f},
                           kHand | kBody, MusicInstruments::KEYBOARD);
            keyboard.bodyAt = {0.f, 0.f, -0.28f};
            keyboard.bodyEuler = {-60.f, 0.f, 0.f};
            list.push_back(keyboard);
            WearablePlan tambourine = Instrument("Tambourine", Shape::Ring, p::butter, {0.f, 0.f, -4.2f},
                                                 {0.4f, 0.08f, 0.4f}, kHand, MusicInstruments::TAMBOURINE);
            tambourine.handEuler = {-70.f, 0.f, 0.f};
            list.push_back(tambourine);
            WearablePlan trumpet = Instrument("Trumpet", Shape::Cylinder, p::butter, {1.2f, 0.f, -4.0f},
                                              {0.1f, 0.4f, 0.1f}, kHand, MusicInstruments::TRUMPET);
            trumpet.handEuler = {0.f, 0.f, 80.f};
            list.push_back(trumpet);
            WearablePlan guitar = Instrument("Guitar", Shape::Ball, p::wood, {2.4f, 0.f, -4.0f},
                                             {0.46f, 0.5f, 0.2f}, kHand | kBody, MusicInstruments::GUITAR);
            guitar.bodyAt = {0.f, 0.f, -0.25f};
            guitar.bodyEuler = {0.f, 0.f, -30.f};
            list.push_back(guitar);
            break;
        }
        case 4: {
            // Sleeping hats and pyjamas for bedtime.
            WearablePlan stars = Thing("SleepingHatStars", Shape::Cone, p::sky, {-3.4f, 0.f, -1.2f},
                                       {0.32f, 0.36f, 0.32f}, kHead);
            // Replaces the type the plan starts with; both sleeping hats do this and no other
            // wearable here sets a type.
            stars.thing.type = InteractableType::HAT_SLEEP;
            stars.headAt = {0.f, 0.16f, 0.f};
            stars.headEuler = {0.f, 0.f, 12.f};
            list.push_back(stars);
            WearablePlan moon = Thing("SleepingHatMoon", Shape::Cone, p::lilac, {-2.6f, 0.f, -1.6f},
                                      {0.32f, 0.36f, 0.32f}, kHead);
            moon.thing.type = InteractableType::HAT_SLEEP;
            moon.headAt = {0.f, 0.16f, 0.f};
            moon.headEuler = {0.f, 0.f, -12.f};
            list.push_back(moon);
            WearablePlan pyjamas =
                Thing("Pyjamas", Shape::Box, p::sky, {3.4f, 0.f, -3.4f}, {0.45f, 0.3f, 0.12f}, kBody);
            // Same value as the default, but stated here, so a change of the default would not
            // move the pyjamas.
            pyjamas.bodyAt = {0.f, 0.f, -0.2f};
            list.push_back(pyjamas);
            break;
        }
        case 6: {
            WearablePlan sunglasses = Thing("Sunglasses", Shape::Box, p::ink, {-3.6f, 0.f, -3.6f},
                                            {0.36f, 0.1f, 0.1f}, kHead | kHand);
            // Lower than the default head position and forward along negative Z, so they sit in
            // front of the face rather than on top of the head.
            sunglasses.headAt = {0.f, -0.2f, -0.3f};
            list.push_back(sunglasses);
            break;
        }
        // Room 5 has no case and ends up here with an empty list, which is a normal result and not
        // an error.
        default:
            break;
    }
    return list;
}

// Turns one plan into a scene object under view. The plaything must come first, because the other
// components are added to its game object and the trimmings hang on its View; without a View the
// trimmings are skipped and the thing is still wearable.
void AddWearable(Scene& scene, GameObject& view, const WearablePlan& w) {
    game::Interactable& thing = AddPlaything(scene, &view, w.thing);
    if (GameObject* drawn = thing.View.get()) Decorate(scene, *drawn, w.thing.name);
    // Before the wearable, so that it finds the instrument as its events.
    if (w.instrument)
        thing.gameObject().AddComponent<game::InteractableMusicInstrument>().Instrument = w.which;
    auto& wearable = thing.gameObject().AddComponent<game::InteractableWearable>();
    // Each test picks one bit out of the mask. For the party hat, kHead | kHand is 3: 3 & 1 and 3
    // & 2 are not zero, 3 & 4 is, so it goes on hand and head but not on the body.
    wearable.IsWearableOnHand = (w.wear & kHand) != 0;
    wearable.IsWearableOnHead = (w.wear & kHead) != 0;
    wearable.IsWearableOnBody = (w.wear & kBody) != 0;
    wearable.HideHair = w.hideHair;
    wearable.IgnoreHandRotation = w.ignoreHandRotation;
    // All three poses are copied whatever the flags say, so a place that is switched off still
    // receives the plan's defaults.
    wearable.PositionOnWearingHand = w.handAt;
    wearable.RotationOnWearingHand = w.handEuler;
    wearable.ScaleOnWearingHand = w.handScale;
    wearable.PositionOnWearingHead = w.headAt;
    wearable.RotationOnWearingHead = w.headEuler;
    wearable.ScaleOnWearingHead = w.headScale;
    wearable.PositionOnWearingBody = w.bodyAt;
    wearable.RotationOnWearingBody = w.bodyEuler;
    wearable.ScaleOnWearingBody = w.bodyScale;
}

}  // namespace

// Needs the RoomN/RoomView nodes to exist already, so it has to run after the rooms are built.
void AddWearables(Scene& scene) {
    for (int room = 0; room < house::kRoomCount; ++room) {
        const std::vector<WearablePlan> list = RoomWearables(room);
        // Comes before the lookup, so a room with nothing to wear is never searched for and cannot
        // cause an error line.
        if (list.empty()) continue;
        GameObject* view = scene.Find("Room" + std::to_string(room) + "/RoomView");
        if (!view) {
            engine::Log::Error("Wearables: the play scene has no Room" + std::to_string(room) + "/RoomView");
            // Gives up on this room only; the rooms after it still get their things.
            continue;
        }
        for (const WearablePlan& w : list) AddWearable(scene, *view, w);
    }
}

}  // namespace content::props
