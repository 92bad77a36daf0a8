/*
 * Builds a cupboard, a toy chest and a wardrobe as plain blocks with a hinge node and a leaf, adds
 * the doors to them, and works the doors with real taps. A tap starts as a world point, is
 * projected by the camera and goes through the event system and raycaster, so it also proves that
 * the touch area is where the leaf is drawn. After a tap the open flag changes at once, while the
 * leaf needs some time to arrive, so the tests step the engine before measuring. The manager and
 * the sounds are set up first because the doors belong to a running game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/play/HouseBuilder.h"
#include "content/props/Doors.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/TestSupport.h"
#include "game/app/GameManager.h"
#include "game/interaction/WardrobeDoorAnimation.h"
#include "game/kit/SceneSound.h"
#include "game/kit/SoundKit.h"

namespace house = content::house;
using engine::GameObject;
using engine::Vector3;

namespace {

// Furniture shaped as the rooms build it, seen by the game's camera from the room's front.
struct Furniture {
    // Declared first, so the engine exists before the constructor body fills the pointers below
    // with objects from its scene.
    engine::test::TestEngine t{Options()};
    engine::Camera* camera = nullptr;
    GameObject* view = nullptr;

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.screenWidth = 1024;
        o.screenHeight = 768;
        return o;
    }

    Furniture() {
        GameObject& cam = t.Create("Main Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        // The camera stands at negative z, looks along +z and is tilted 6 degrees down, so a
        // smaller z means nearer to the child in all the checks below.
        cam.transform().SetPosition({0.f, 2.6f, -9.7f});
        cam.transform().SetEulerAngles({6.f, 0.f, 0.f});
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = 40.f;
        cam.AddComponent<engine::TouchRaycaster>();
        GameObject& root = t.Create("GameManager");
        auto& manager = root.AddComponent<game::GameManager>();
        manager.soundKit = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        auto& sounds = t.Create("SceneSound").AddComponent<game::SceneSound>();
        // 800 samples at 8000 a second make a clip of a tenth of a second.
        sounds.OpenDoor = engine::AudioClip::Create("OpenDoor", std::vector<float>(800, 0.1f), 1, 8000);
        sounds.CloseDoor = engine::AudioClip::Create("CloseDoor", std::vector<float>(800, 0.1f), 1, 8000);
        view = &t.Create("RoomView");
    }

    GameObject& Cupboard() {
        GameObject& cupboard = house::Block(t.scene(), "Cupboard", view, {1.3f, 1.9f, 0.8f}, house::palette::wood,
                                            {0.5f, 0.95f, 2.05f});
        // The node is the hinge. The leaf is 1.2 wide and starts 0.6 to its right, so its left
        // edge lies on the hinge and turning the node swings the door.
        GameObject& door = house::Node(t.scene(), "CupboardDoor", &cupboard, {-0.6f, 0.f, -0.42f});
        house::Box(t.scene(), "Leaf", &door, {1.2f, 1.75f, 0.06f}, house::palette::peach, {0.6f, 0.f, 0.f});
        house::Part(t.scene(), "Knob", &door, engine::Primitives::Sphere(0.07f, 10, 6), house::palette::butter,
                    {1.05f, 0.f, -0.06f});
        return cupboard;
    }
    GameObject& Chest() {
        GameObject& chest = house::Block(t.scene(), "ToyChest", view, {1.4f, 0.7f, 0.8f}, house::palette::coral,
                                         {0.f, 0.35f, 2.0f});
        // The hinge runs along the chest's top back edge: 0.35 up is half its height and 0.4 back
        // is half its depth. The leaf reaches forward from there.
        GameObject& lid = house::Node(t.scene(), "ToyChestLid", &chest, {0.f, 0.35f, 0.4f});
        house::Box(t.scene(), "Leaf", &lid, {1.45f, 0.14f, 0.85f}, house::palette::butter, {0.f, 0.07f, -0.42f});
        return chest;
    }
    GameObject& Wardrobe() {
        GameObject& wardrobe = house::Block(t.scene(), "Wardrobe", view, {1.4f, 2.5f, 1.0f}, house::palette::wood,
                                            {0.f, 1.25f, 1.8f});
        // The node starts as a side hinge, like the cupboard's. `AddWardrobeDoor` moves it to the
        // leaf's top edge.
        GameObject& door = house::Node(t.scene(), "WardrobeDoor", &wardrobe, {-0.68f, 0.f, -0.52f});
        house::Box(t.scene(), "Leaf", &door, {1.36f, 2.35f, 0.06f}, house::palette::peach, {0.68f, 0.f, 0.f});
        house::Part(t.scene(), "Knob", &door, engine::Primitives::Sphere(0.07f, 10, 6), house::palette::butter,
                    {1.2f, 0.f, -0.06f});
        return wardrobe;
    }

    /// A finger tap at a world point, as the camera sees it.
    void TapAt(const Vector3& world) {
        // Projected at the time of the tap, so a moving part has to be looked up again before each
        // one.
        const Vector3 s = camera->WorldToScreenPoint(world);
        auto& events = *t.context().Get<engine::EventSystem>();
        events.InjectPointer(0, engine::PointerPhase::Down, {s.x, s.y});
        // Press and release get a frame each, at the same point, so the event system sees a tap
        // and not a drag.
        t.StepFrames(1);
        events.InjectPointer(0, engine::PointerPhase::Up, {s.x, s.y});
        t.StepFrames(1);
    }
};

// The path has to exist below `g`, as the result of `Find` is used unchecked.
Vector3 At(GameObject& g, const char* path) { return g.Find(path)->transform().position(); }

TEST(DoorsTest, TheCupboardDoorSwingsOutTowardTheChildAndIsTappedWhereItIs) {
    Furniture f;
    GameObject& cupboard = f.Cupboard();
    game::Door* door = content::props::AddCupboardDoor(f.t.scene(), cupboard);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(content::props::AddCupboardDoor(f.t.scene(), cupboard), door) << "made once, handed back after";
    EXPECT_EQ(content::props::FindDoor(cupboard), door);
    f.t.StepFrames(1);

    const Vector3 closedKnob = At(cupboard, "CupboardDoor/Knob");
    f.TapAt(At(cupboard, "CupboardDoor/Leaf"));
    ASSERT_TRUE(door->GetIfDoorOpen());
    f.t.StepSeconds(0.6);
    const Vector3 hinge = At(cupboard, "CupboardDoor");
    const Vector3 openKnob = At(cupboard, "CupboardDoor/Knob");
    // The knob is 1.05 from the hinge, so a quarter turn brings it about that far toward the
    // camera and nearly level with the hinge in x.
    EXPECT_LT(openKnob.z, hinge.z - 0.9f) << "the free edge came toward the camera";
    EXPECT_NEAR(openKnob.x, hinge.x, 0.3f);

    f.TapAt(openKnob);  // the door's touch area went with the leaf
    EXPECT_FALSE(door->GetIfDoorOpen());
    f.t.StepSeconds(0.4);
    // Closing has to land exactly where it began, or the door would drift a little with each use.
    EXPECT_NEAR(At(cupboard, "CupboardDoor/Knob").z, closedKnob.z, 1e-4f);
    EXPECT_GE(door->transform().localScale().x, content::props::kMinTouchSide);
}

TEST(DoorsTest, TheToyChestLidLiftsAtItsFrontEdge) {
    Furniture f;
    GameObject& chest = f.Chest();
    game::Door* lid = content::props::AddToyChestLid(f.t.scene(), chest);
    ASSERT_NE(lid, nullptr);
    f.t.StepFrames(1);
    const Vector3 closed = At(chest, "ToyChestLid/Leaf");
    f.TapAt(closed);
    ASSERT_TRUE(lid->GetIfDoorOpen());
    f.t.StepSeconds(0.6);
    const Vector3 open = At(chest, "ToyChestLid/Leaf");
    // The leaf's middle starts 0.07 above the hinge and 0.42 in front of it. A full quarter turn
    // would put it 0.42 above, a rise of 0.35.
    EXPECT_GT(open.y, closed.y + 0.3f) << "the lid stands up";
    EXPECT_LT(open.z, At(chest, "ToyChestLid").z + 0.1f) << "leaning toward the child, not into the wall";
    f.TapAt(open);
    EXPECT_FALSE(lid->GetIfDoorOpen());
}

TEST(DoorsTest, TheWardrobeDoorFoldsUpWhileTheRodDropsAndTheEyesFlip) {
    Furniture f;
    GameObject& wardrobe = f.Wardrobe();
    // 1.25 is the height of the wardrobe's middle and the leaf is 2.35 high, so the edge is at
    // 2.425.
    const float topEdge = 1.25f + 2.35f * 0.5f;  // the leaf's top, in the world
    game::Door* door = content::props::AddWardrobeDoor(f.t.scene(), wardrobe);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(content::props::AddWardrobeDoor(f.t.scene(), wardrobe), door);
    EXPECT_NEAR(At(wardrobe, "WardrobeDoor/Leaf").y, 1.25f, 1e-5f) << "moving the pivot keeps the leaf in place";
    EXPECT_NEAR(At(wardrobe, "WardrobeDoor").y, topEdge, 1e-5f);
    GameObject* rod = wardrobe.Find("RodRail/WardrobeRod");
    GameObject* eyes = wardrobe.Find("WardrobeEyes");
    ASSERT_TRUE(rod && eyes);
    EXPECT_NEAR(rod->transform().position().y, 2.437732f, 1e-4f) << "above the wardrobe's floor";
    f.t.StepFrames(1);

    f.TapAt(At(wardrobe, "WardrobeDoor/Leaf"));
    ASSERT_TRUE(door->GetIfDoorOpen());
    f.t.StepSeconds(0.4);
    GameObject& leaf = *wardrobe.Find("WardrobeDoor");
    EXPECT_NEAR(leaf.transform().localScale().y, 0.05f, 1e-5f);
    EXPECT_NEAR(leaf.transform().localEulerAngles().y, 0.f, 1e-4f) << "folded, not swung";
    // Scaled to 0.05 about the top edge, the leaf's middle is at 2.425 - 1.175 x 0.05, about 2.37.
    // Folding about the middle would have left it at 1.25.
    EXPECT_GT(At(wardrobe, "WardrobeDoor/Leaf").y, topEdge - 0.1f) << "folded up to the top";
    EXPECT_NEAR(rod->transform().position().y, 0.573f, 1e-4f);
    // A negative height scale turns the eyes upside down.
    EXPECT_NEAR(eyes->transform().localScale().y, -1.f, 1e-5f);

    // The folded strip at the top takes the next tap.
    f.TapAt({At(wardrobe, "WardrobeDoor").x + 0.68f, topEdge - 0.05f, At(wardrobe, "WardrobeDoor").z});
    // The folded leaf is 2.35 x 0.05, about 0.12 high, so a tap 0.05 below the top edge falls
    // inside it.
    EXPECT_FALSE(door->GetIfDoorOpen());
    f.t.StepSeconds(0.4);
    EXPECT_NEAR(leaf.transform().localScale().y, 1.f, 1e-5f);
    EXPECT_NEAR(rod->transform().position().y, 2.437732f, 1e-4f);
}

TEST(DoorsTest, FurnitureWithoutItsLeafGetsNoDoorAndSaysSo) {
    Furniture f;
    // One block without children stands in for all three pieces, since each call looks for its own
    // leaf.
    GameObject& bare = house::Block(f.t.scene(), "Cupboard", f.view, Vector3(1.f), house::palette::wood, Vector3(0.f));
    engine::ScopedLogCapture log;
    EXPECT_EQ(content::props::AddCupboardDoor(f.t.scene(), bare), nullptr);
    EXPECT_EQ(content::props::AddToyChestLid(f.t.scene(), bare), nullptr);
    EXPECT_EQ(content::props::AddWardrobeDoor(f.t.scene(), bare), nullptr);
    EXPECT_EQ(log.Count("CupboardDoor", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("WardrobeDoor", engine::LogLevel::Error), 1);
    // The leaf is checked before anything is made, so a refused wardrobe is not left with a rod or
    // eyes.
    EXPECT_EQ(bare.transform().childCount(), 0);
}

}  // namespace
