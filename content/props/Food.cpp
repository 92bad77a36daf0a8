/*
 * Builds the food and drink of three rooms out of primitive meshes and wires them to the game's
 * eating, serving and disposal components. A FoodLook describes what is drawn at each bite and a
 * PlaythingPlan describes the body; AddFoodItem joins the two, AddServer makes a thing that pours,
 * and AddServingReceiver gives a glass, cup or bowl the box that a server fills it through.
 * AddFood runs one builder per room from a table. It keeps the room's Food node inactive while the
 * builder runs, because the helpers go on adding components after AddPlaything has already asked
 * for the wake.
 */
#include "content/props/Food.h"

#include <string>
#include <vector>

#include "content/play/HouseBuilder.h"
#include "content/play/RoomBuilder.h"
#include "content/props/Bins.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/food/InteractableDisposable.h"
#include "game/food/InteractableEatable.h"
#include "game/food/InteractableServing.h"
#include "game/food/ServingReceiver.h"
#include "game/interaction/DragAndDropFromCluster.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/ReceiverCluster.h"

namespace content::props {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::Scene;
using engine::Vector3;
using game::InteractableType;
namespace p = house::palette;

// The alpha below 1 lets the liquid inside the glass show through.
const Color kGlass{0.85f, 0.95f, 1.f, 0.45f};
const Color kWater{0.56f, 0.83f, 1.f, 0.8f};
const Color kJuice = Color::Hex(0xFFA94D);
const Color kMilk = p::white;
const Color kTea = Color::Hex(0xC98E5A);
const Color kCereal = p::butter;
const Color kBitten = p::cream;

/// One drawn piece of a stage or of an alternative content.
struct Piece {
    // Shared, so copying a look or a stage copies pointers and not the mesh data.
    std::shared_ptr<engine::Mesh> mesh;
    Color color;
    // Measured from the middle of the thing, not from its bottom: the underside of a glass 0.36
    // tall is at -0.18.
    Vector3 at{0.f};
    Vector3 euler{0.f};
};
using Stage = std::vector<Piece>;

// Plain settings that AddFoodItem carries over to the components. The defaults describe a solid
// food that starts whole, is liked and is disposable.
struct FoodLook {
    /// The stages, full first. Each stage lies inside the one before, so that all of them
    /// shown together (as after a refill) look like the full one.
    std::vector<Stage> stages;
    // Other contents, one view each: unlike the main content they have no half-eaten stages.
    std::vector<Stage> alternatives;
    /// The view's own shape is drawn (a glass, a bowl); otherwise the stages alone are.
    bool drawContainer = false;
    bool startsEmpty = false;
    bool likeIt = true;
    bool drink = false;
    bool disposable = true;
};

// Hangs a node under the view and the pieces under that node, so that switching the one node shows
// or hides the whole stage.
GameObject& Content(Scene& scene, const std::string& name, GameObject& view, const Stage& pieces) {
    GameObject& node = house::Node(scene, name, &view);
    int i = 0;
    for (const Piece& piece : pieces)
        house::Part(scene, name + "Piece" + std::to_string(i++), &node, piece.mesh, piece.color, piece.at,
                    piece.euler);
    return node;
}

// Makes the body, then the views, and links them in the order of the look. The plan's size still
// sets the solid box when its shape is not drawn. `parent` must be inactive, since AddPlaything
// asks for the wake before the components added below exist.
game::Interactable& AddFoodItem(Scene& scene, GameObject& parent, const PlaythingPlan& plan,
                                const FoodLook& look) {
    game::Interactable& food = AddPlaything(scene, &parent, plan);
    GameObject& view = *food.View;
    // Only the renderer is switched off. The view itself must stay active, because the stages are
    // its children and would vanish with it.
    if (!look.drawContainer)
        if (auto* drawn = view.GetComponent<engine::MeshRenderer>()) drawn->SetEnabled(false);
    auto& eatable = food.gameObject().AddComponent<game::InteractableEatable>();
    eatable.IsEmpty = look.startsEmpty;
    eatable.CharactersLikeIt = look.likeIt;
    eatable.IsDrink = look.drink;
    // The order is kept, so FoodViews[0] is the full stage and the last one is what remains before
    // the food is gone.
    for (size_t i = 0; i < look.stages.size(); ++i)
        eatable.FoodViews.emplace_back(&Content(scene, "Stage" + std::to_string(i), view, look.stages[i]));
    // The names count from 1, so the first alternative is Content1.
    for (size_t i = 0; i < look.alternatives.size(); ++i)
        eatable.AlternativeViews.emplace_back(
            &Content(scene, "Content" + std::to_string(i + 1), view, look.alternatives[i]));
    if (look.disposable) food.gameObject().AddComponent<game::InteractableDisposable>();
    return food;
}

/// The receiver above a glass, cup or bowl `height` tall that fills it from `server`; switched
/// off while the receiving object itself is carried.
void AddServingReceiver(Scene& scene, game::Interactable& receiving, float height, const Vector3& size,
                        InteractableType server) {
    // The box's underside meets the rim. For a glass 0.36 tall and a box 0.7 tall the centre is at
    // 0.53, so the box spans 0.18 to 0.88 and the rim is at 0.18. As a child of the thing it
    // fills, the box travels with it.
    GameObject& box = AddReceiverBox(scene, "ServingReceiver", &receiving.gameObject(),
                                     {0.f, (height + size.y) * 0.5f, 0.f}, size);
    auto& receiver = box.AddComponent<game::ServingReceiver>();
    receiver.Interactable = &receiving;
    receiver.InteractableToServe = server;
    // The drag is not awake yet; it sits on the touch area.
    if (receiving.TouchCollider)
        if (auto* drag = receiving.TouchCollider->gameObject().GetComponent<game::InteractableDragAndDrop>())
            drag->ReceiverToDeactivateOnDrag = &box;
}

// The plan's type has to equal the type given to the matching AddServingReceiver call: JUG for the
// glasses, TEAPOT for the teacup, BOWL_REFILLER for the bowls.
game::Interactable& AddServer(Scene& scene, GameObject& parent, const PlaythingPlan& plan, int refillType) {
    game::Interactable& server = AddPlaything(scene, &parent, plan);
    server.gameObject().AddComponent<game::InteractableServing>().RefillType = refillType;
    return server;
}

// `at` is the bottom of the thing, so callers pass the height of the surface it stands on. Flags
// keep their defaults; a caller that needs one sets it on the returned plan, as the glasses and
// biscuits do.
PlaythingPlan Plan(const std::string& name, Shape shape, const Color& color, const Vector3& at,
                   const Vector3& size, InteractableType type = InteractableType::GENERIC) {
    PlaythingPlan plan;
    plan.name = name;
    plan.shape = shape;
    plan.color = color;
    plan.at = at;
    plan.size = size;
    plan.type = type;
    // Lighter than the plan's default of 0.5.
    plan.mass = 0.3f;
    return plan;
}

// Round fruit of radius r: whole, bitten (a smaller ball with a pale bite face), the core.
FoodLook Fruit(float r, const Color& skin) {
    // The main sizes are shares of r, so the later stages stay within the whole fruit: the bitten
    // ball reaches from -0.9 r to 0.8 r and the core is 1.4 r tall. The plan's size has to be 2 r
    // to match, as 0.36 for r = 0.18.
    FoodLook look;
    look.stages = {
        {{Primitives::Sphere(r, 16, 10), skin},
         {Primitives::Cylinder(0.02f, 0.08f, 6), p::darkWood, {0.f, r, 0.f}}},
        {{Primitives::Sphere(r * 0.85f, 14, 8), skin, {0.f, -r * 0.05f, 0.f}},
         {Primitives::Cylinder(r * 0.5f, 0.02f, 12), kBitten, {r * 0.4f, 0.f, -r * 0.4f}, {90.f, 45.f, 0.f}}},
        {{Primitives::Cylinder(r * 0.3f, r * 1.4f, 10), kBitten},
         {Primitives::Cylinder(0.02f, 0.08f, 6), p::darkWood, {0.f, r * 0.75f, 0.f}}},
    };
    return look;
}

// A drink of height h in a glass of radius r: full, half, a sip left.
FoodLook Drink(float r, float h, const Color& liquid, const std::vector<Color>& others) {
    FoodLook look;
    // These settings suit a vessel that is filled by a server. The juice box and the water bottle
    // change some of them afterwards.
    look.drawContainer = true;
    look.startsEmpty = true;
    look.drink = true;
    look.disposable = false;
    // Narrower than the glass, so that the liquid's side does not coincide with the glass wall.
    const float inner = r * 0.85f;
    const float bottom = -h * 0.5f + 0.02f;
    // The levels share one bottom and differ only in their top, which puts each lower one inside
    // the higher. With h = 0.36 the bottom is at -0.16 and the tops are at 0.128, 0.02 and -0.088.
    for (float level : {0.8f, 0.5f, 0.2f}) {
        const float height = h * level;
        look.stages.push_back(
            {{Primitives::Cylinder(inner, height, 14), liquid, {0.f, bottom + height * 0.5f, 0.f}}});
    }
    // Matches the full stage: h * 0.8 tall, hence centred half of that, h * 0.4, above the bottom.
    for (const Color& other : others)
        look.alternatives.push_back(
            {{Primitives::Cylinder(inner, h * 0.8f, 14), other, {0.f, bottom + h * 0.4f, 0.f}}});
    return look;
}

void AddKitchenFood(Scene& scene, GameObject& food) {
    const float top = 0.98f;  // the table's top, in the room
    AddFoodItem(
        scene, food,
        Plan("Apple", Shape::Ball, p::coral, {-0.25f, top, -0.6f}, Vector3(0.36f), InteractableType::FRUIT),
        Fruit(0.18f, p::coral));
    AddFoodItem(
        scene, food,
        Plan("Pear", Shape::Ball, p::leaf, {0.2f, top, -0.6f}, Vector3(0.36f), InteractableType::FRUIT),
        Fruit(0.18f, p::leaf));
    // An ordinary fruit in looks; only the two flags below set it apart.
    FoodLook lemon = Fruit(0.18f, p::butter);
    lemon.likeIt = false;
    lemon.disposable = false;
    AddFoodItem(
        scene, food,
        Plan("Lemon", Shape::Ball, p::butter, {-0.5f, top, -1.3f}, Vector3(0.36f), InteractableType::FRUIT),
        lemon);

    FoodLook sandwich;
    // Eaten from the +x side: the bread's right edge goes from 0.21 to 0.08 and then to -0.07,
    // while its left edge stays near -0.2.
    sandwich.stages = {
        {{Primitives::RoundedBox({0.42f, 0.08f, 0.36f}, 0.03f), p::cream, {0.f, -0.06f, 0.f}},
         {Primitives::RoundedBox({0.44f, 0.05f, 0.38f}, 0.02f), p::leaf, {0.f, 0.f, 0.f}},
         {Primitives::RoundedBox({0.42f, 0.08f, 0.36f}, 0.03f), p::cream, {0.f, 0.06f, 0.f}}},
        {{Primitives::RoundedBox({0.28f, 0.2f, 0.34f}, 0.03f), p::cream, {-0.06f, 0.f, 0.f}}},
        {{Primitives::RoundedBox({0.12f, 0.18f, 0.3f}, 0.03f), p::cream, {-0.13f, 0.f, 0.f}}},
    };
    AddFoodItem(scene, food,
                Plan("Sandwich", Shape::Box, p::cream, {0.475f, top, -1.3f}, {0.44f, 0.2f, 0.38f}), sandwich);

    // Glasses the jug fills with water (or juice, its second content), a teacup for the teapot.
    for (int i = 0; i < 2; ++i) {
        const float x = 0.75f + 0.45f * static_cast<float>(i);
        // The size repeats the radius and height given to Drink and to the receiver, 0.13 and
        // 0.36. Change them together, or the liquid and the filling box no longer fit the glass.
        PlaythingPlan plan = Plan("Glass" + std::to_string(i), Shape::Cylinder, kGlass, {x, top, -0.65f},
                                  {0.26f, 0.36f, 0.26f}, InteractableType::GLASS);
        plan.storable = true;  // the cupboard takes glasses
        game::Interactable& glass = AddFoodItem(scene, food, plan, Drink(0.13f, 0.36f, kWater, {kJuice}));
        AddServingReceiver(scene, glass, 0.36f, {0.5f, 0.7f, 0.5f}, InteractableType::JUG);
    }
    game::Interactable& jug = AddServer(scene, food,
                                        Plan("Jug", Shape::Cylinder, p::butter, {2.4f, 0.f, 0.6f},
                                             {0.34f, 0.46f, 0.34f}, InteractableType::JUG),
                                        0);
    // Extra parts hang under the view and not under the root, so they follow whatever is done to
    // the drawn thing.
    house::Part(scene, "Handle", jug.View.get(), Primitives::Torus(0.12f, 0.04f, 12, 4), p::butter,
                {0.2f, 0.f, 0.f}, {90.f, 0.f, 0.f});
    // Lies just under the rim: the disc's top is at 0.21 and the jug's at 0.23.
    house::Part(scene, "Water", jug.View.get(), Primitives::Cylinder(0.15f, 0.02f, 14), kWater,
                {0.f, 0.2f, 0.f});

    // Tea gets the three stages; milk, as the alternative, has only its full view.
    FoodLook tea = Drink(0.15f, 0.2f, kTea, {kMilk});
    game::Interactable& cup = AddFoodItem(scene, food,
                                          Plan("Teacup", Shape::Cylinder, p::white, {2.9f, 0.f, -0.3f},
                                               {0.3f, 0.2f, 0.3f}, InteractableType::TEACUP),
                                          tea);
    house::Part(scene, "Handle", cup.View.get(), Primitives::Torus(0.07f, 0.025f, 10, 4), p::white,
                {0.17f, 0.f, 0.f}, {90.f, 0.f, 0.f});
    AddServingReceiver(scene, cup, 0.2f, {0.5f, 0.6f, 0.5f}, InteractableType::TEAPOT);
    game::Interactable& teapot = AddServer(
        scene, food,
        Plan("Teapot", Shape::Ball, p::mint, {3.4f, 0.f, 0.2f}, Vector3(0.44f), InteractableType::TEAPOT), 0);
    house::Part(scene, "Spout", teapot.View.get(), Primitives::Cylinder(0.05f, 0.3f, 8), p::mint,
                {0.24f, 0.05f, 0.f}, {0.f, 0.f, -50.f});
    house::Part(scene, "Lid", teapot.View.get(), Primitives::Sphere(0.07f, 10, 6), p::coral,
                {0.f, 0.22f, 0.f});

    // Cereal bowls, filled from the cereal box; the children eat them empty and they stay so.
    for (int i = 0; i < 2; ++i) {
        // Not made with Drink, because cereal must leave the drink flag false.
        FoodLook cereal;
        cereal.drawContainer = true;
        cereal.startsEmpty = true;
        cereal.disposable = false;
        // The bowl is 0.16 tall, so its rim is at 0.08. The cereal rests at -0.05 and its tops are
        // at 0.07, 0.03 and -0.01.
        for (float level : {0.12f, 0.08f, 0.04f})
            cereal.stages.push_back({{Primitives::Cylinder(0.17f, level, 14),
                                      kCereal,
                                      {0.f, -0.07f + level * 0.5f + 0.02f, 0.f}}});
        // As tall as the first level and centred at 0.01 like it, so both contents fill the bowl
        // to the same height.
        cereal.alternatives.push_back(
            {{Primitives::Cylinder(0.17f, 0.12f, 14), p::pink, {0.f, -0.07f + 0.08f, 0.f}}});
        // The first bowl stands on the table, the second on a lower surface at 0.68.
        game::Interactable& bowl =
            AddFoodItem(scene, food,
                        Plan("CerealBowl" + std::to_string(i), Shape::Cylinder, i == 0 ? p::sky : p::mint,
                             i == 0 ? Vector3(-0.75f, top, -0.6f) : Vector3(-1.6f, 0.68f, -1.0f),
                             {0.4f, 0.16f, 0.4f}, InteractableType::BOWL),
                        cereal);
        AddServingReceiver(scene, bowl, 0.16f, {0.55f, 0.6f, 0.55f}, InteractableType::BOWL_REFILLER);
    }
    game::Interactable& box = AddServer(scene, food,
                                        Plan("CerealBox", Shape::Box, p::coral, {-2.3f, 0.f, -1.4f},
                                             {0.3f, 0.45f, 0.16f}, InteractableType::BOWL_REFILLER),
                                        0);
    // -0.08 is the box's face, half of its depth of 0.16, so half of the ball stands out.
    house::Part(scene, "Label", box.View.get(), Primitives::Sphere(0.08f, 10, 6), p::butter,
                {0.f, 0.05f, -0.08f});

    // A row of biscuits on the counter, taken one at a time; an eaten one goes back in the row.
    const float separation = 0.36f;
    // Serves both as the cluster's limit and as the number of biscuits made, so the row starts
    // full.
    const int count = 3;
    // 0.36 * 3 + 0.3 gives a box 1.38 wide around a row that takes up 1.06.
    GameObject& pileObject = AddReceiverBox(scene, "BiscuitPile", &food, {-1.0f, 1.0f + 0.2f, 1.85f},
                                            {separation * count + 0.3f, 0.6f, 0.7f});
    auto& pile = pileObject.AddComponent<game::ReceiverCluster>();
    pile.MaxClusterMembers = count;
    pile.SeparationBetweenMembersInX = separation;
    // Centres the row on the pile: with three members the first is at x = -0.36 and the others at
    // 0 and 0.36.
    pile.FirstMemberLocalPosition = {-separation * (count - 1) * 0.5f, -0.14f, 0.f};
    // The group has no offset from the pile, so a position in the pile's space is also right for
    // the members under the group.
    GameObject& group = house::Node(scene, "ClusterGroup", &pileObject);
    pile.ClusterGroup = &group;
    for (int i = 0; i < count; ++i) {
        FoodLook biscuit;
        // The bitten biscuit has radius 0.1 and is moved by 0.05, so it reaches x = 0.15 and stays
        // inside the whole one's 0.16.
        biscuit.stages = {
            {{Primitives::Cylinder(0.16f, 0.08f, 16), p::wood}},
            {{Primitives::Cylinder(0.1f, 0.08f, 12), p::wood, {0.05f, 0.f, 0.f}}},
        };
        // The -0.05 cancels what MakePlaything adds, half of 0.08 plus 0.01, so that the biscuit's
        // centre falls exactly on its position in the row.
        PlaythingPlan plan =
            Plan("Biscuit" + std::to_string(i), Shape::Cylinder, p::wood,
                 pile.FirstMemberLocalPosition + Vector3(separation * static_cast<float>(i), -0.05f, 0.f),
                 {0.34f, 0.08f, 0.34f});
        // Kinematic, so that neither gravity nor a bump moves it out of the row.
        plan.startKinematic = true;
        game::Interactable& member = AddFoodItem(scene, group, plan, biscuit);
        // Late, but still before the wake, because the Food node is inactive until the builder
        // returns.
        member.gameObject().AddComponent<game::InteractableCluster>().ParentCluster = &pile;
    }
    // One touch area, 1.18 wide, covers the whole row. At 0.3 towards -z it lies clear of the
    // biscuits, which reach only 0.17 that way.
    GameObject& grab = house::Node(scene, "Grab", &pileObject, {0.f, 0.f, -0.3f});
    grab.AddComponent<engine::TouchCollider>().size = {separation * count + 0.1f, 0.45f};
    grab.AddComponent<game::DragAndDropFromCluster>().Cluster = &pile;
}

void AddFrontYardFood(Scene& scene, GameObject& food) {
    const float seat = 0.57f;  // the bench's seat
    AddFoodItem(
        scene, food,
        Plan("Orange", Shape::Ball, p::peach, {-1.5f, seat, 1.75f}, Vector3(0.36f), InteractableType::FRUIT),
        Fruit(0.18f, p::peach));
    // A round column of liquid in a square box: it is 0.221 across and so fits the depth of 0.24,
    // and the box's half-transparent colour lets it show.
    FoodLook juice = Drink(0.13f, 0.36f, kJuice, {});
    juice.drawContainer = true;
    // It gets no serving receiver, so no server could fill it; it has to start full.
    juice.startsEmpty = false;
    juice.disposable = true;  // an emptied box comes back full
    AddFoodItem(
        scene, food,
        Plan("JuiceBox", Shape::Box, Color(1.f, 1.f, 1.f, 0.5f), {-0.4f, seat, 1.75f}, {0.3f, 0.38f, 0.24f}),
        juice);
}

void AddBackYardFood(Scene& scene, GameObject& food) {
    FoodLook melon;
    // The cones have three sides and are turned by 180 degrees to point down. The bite raises the
    // tip from -0.18 to -0.08 while the top of the flesh stays at 0.18, behind the rind; the last
    // stage is the rind alone.
    melon.stages = {
        {{Primitives::Cone(0.26f, 0.36f, 3), p::coral, {0.f, 0.f, 0.f}, {0.f, 0.f, 180.f}},
         {Primitives::RoundedBox({0.46f, 0.06f, 0.12f}, 0.02f), p::leaf, {0.f, 0.17f, 0.f}}},
        {{Primitives::Cone(0.18f, 0.26f, 3), p::coral, {0.f, 0.05f, 0.f}, {0.f, 0.f, 180.f}},
         {Primitives::RoundedBox({0.4f, 0.06f, 0.12f}, 0.02f), p::leaf, {0.f, 0.17f, 0.f}}},
        {{Primitives::RoundedBox({0.4f, 0.06f, 0.12f}, 0.02f), p::leaf, {0.f, 0.17f, 0.f}}},
    };
    AddFoodItem(scene, food,
                Plan("MelonSlice", Shape::Box, p::coral, {3.4f, 0.f, -3.4f}, {0.46f, 0.4f, 0.2f},
                     InteractableType::FRUIT),
                melon);
    FoodLook water = Drink(0.12f, 0.42f, kWater, {});
    // Starts full for the same reason as the juice box: it has no serving receiver.
    water.startsEmpty = false;
    water.disposable = true;
    AddFoodItem(scene, food,
                Plan("WaterBottle", Shape::Cylinder, kGlass, {-2.2f, 0.f, -3.6f}, {0.24f, 0.42f, 0.24f}),
                water);
}

}  // namespace

void AddFood(Scene& scene) {
    using Builder = void (*)(Scene&, GameObject&);
    // Pairs the name of a room's view with its builder. Food for another room needs a builder and
    // one more row in the table.
    struct Room {
        const char* name;
        Builder build;
    };
    const Room rooms[] = {
        {"FrontYard", AddFrontYardFood},
        {"Kitchen", AddKitchenFood},
        {"BackYard", AddBackYardFood},
    };
    for (const Room& room : rooms) {
        // Null when the room is missing. That costs only this room's food, and the loop goes on.
        GameObject* view = house::RoomViewNamed(scene, room.name);
        if (!view) continue;
        // Asleep until every part is set: the drag finds the pouring and the pile at its wake.
        GameObject& food = house::Node(scene, "Food", view);
        food.SetActive(false);
        room.build(scene, food);
        // The whole room's food wakes here, when the links between its objects are complete.
        food.SetActive(true);
    }
}

void AddFoodAndBins(Scene& scene) {
    AddFood(scene);
    AddBins(scene);
}

}  // namespace content::props
