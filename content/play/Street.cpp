/*
 * Lays the road, the far pavement and the lane dashes, then hands four cars to an
 * EnvironmentController. The controller's own left and right positions set the street's length and
 * depth, so moving the traffic moves the road with it.
 */
#include "content/play/Street.h"

#include <string>

#include "content/play/HouseBuilder.h"
#include "engine/render/Primitives.h"
#include "game/house/EnvironmentController.h"

namespace content::play {

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
using namespace content::house;

namespace {

// A chunky toy car facing +X, its wheels on the ground.
GameObject& Car(engine::Scene& scene, GameObject& street, int index, const Color& color) {
    GameObject& car = Node(scene, "Car" + std::to_string(index), &street);
    // Cars start inactive, so none shows until it is switched on.
    car.SetActive(false);
    Box(scene, "Body", &car, {2.6f, 0.7f, 1.3f}, color, {0.f, 0.65f, 0.f});
    GameObject& cabin = Box(scene, "Cabin", &car, {1.4f, 0.65f, 1.2f}, palette::white, {-0.2f, 1.3f, 0.f});
    // Slightly deeper than the cabin (1.24 against 1.2), so the glass stands out 0.02 on both
    // sides.
    Box(scene, "Windows", &cabin, {1.2f, 0.4f, 1.24f}, palette::sky, {0.f, 0.05f, 0.f});
    int n = 0;
    for (float x : {-0.85f, 0.85f})
        for (float z : {-0.62f, 0.62f}) {
            GameObject& wheel =
                Part(scene, "Wheel" + std::to_string(n++), &car, Primitives::Cylinder(0.32f, 0.2f, 16),
                     palette::ink, {x, 0.32f, z}, {90.f, 0.f, 0.f});
            // A child of the wheel, so it shares the turned axle; being 0.02 longer, it shows on
            // both faces.
            Part(scene, "Hub", &wheel, Primitives::Cylinder(0.14f, 0.22f, 10), palette::white, Vector3(0.f));
        }
    for (float z : {-0.4f, 0.4f})
        Part(scene, z < 0 ? "LampLeft" : "LampRight", &car, Primitives::Sphere(0.13f, 10, 6), palette::butter,
             {1.3f, 0.75f, z});
    return car;
}

}  // namespace

void BuildStreet(engine::Scene& scene) {
    GameObject& street = scene.CreateGameObject("Street");
    auto& traffic = street.AddComponent<game::EnvironmentController>();
    // The road runs 10 past both traffic positions; leftPosition must have the smaller x.
    const float west = traffic.leftPosition.x - 10.f, east = traffic.rightPosition.x + 10.f;
    const float middle = (west + east) * 0.5f;
    const float laneMiddle = (traffic.leftPosition.z + traffic.rightPosition.z) * 0.5f;
    // Half the width, 3.8, is where the far pavement begins (4.4 - 0.6). The road's top is at
    // 0.01, just where the dashes' undersides lie.
    Box(scene, "Road", &street, {east - west, 0.3f, 7.6f}, palette::road, {middle, -0.14f, laneMiddle});
    Box(scene, "FarPavement", &street, {east - west, 0.3f, 1.2f}, palette::cream,
        {middle, -0.12f, laneMiddle + 4.4f});
    int dash = 0;
    // Dashes of 1.5 every 3 units leave equal gaps.
    for (float x = west + 1.f; x < east; x += 3.f)
        Box(scene, "Dash" + std::to_string(dash++), &street, {1.5f, 0.04f, 0.2f}, palette::white,
            {x, 0.03f, laneMiddle});
    const Color colors[] = {palette::coral, palette::sky, palette::butter, palette::mint};
    for (int i = 0; i < 4; ++i) traffic.cars.emplace_back(&Car(scene, street, i, colors[i]));
}

}  // namespace content::play
