/*
 * Builds the play scene in a test engine with the log captured, then finds furniture by hierarchy
 * path and checks that each piece has a single door, closed at the start.
 */
#include <gtest/gtest.h>

#include "content/play/PlayScene.h"
#include "content/props/Doors.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "game/interaction/AnimateUV.h"
#include "game/interaction/WardrobeDoorAnimation.h"

namespace {

TEST(PlayPropsTest, ThePlaySceneHasItsFurnitureDoorsAndAnimatorsOnce) {
    engine::test::TestEngine t;
    // The capture has to exist before BuildPlayScene runs, since it is the building that would log
    // these messages.
    engine::ScopedLogCapture log;
    content::play::BuildPlayScene(t.scene());
    EXPECT_FALSE(log.Contains("gets no door")) << "every piece of furniture is where the doors expect it";
    EXPECT_FALSE(log.Contains("animators are left out"));

    for (const char* path : {"Room1/RoomView/Cupboard", "Room2/RoomView/ToyChest", "Room4/RoomView/Wardrobe"}) {
        engine::GameObject* furniture = t.scene().Find(path);
        ASSERT_TRUE(furniture) << path;
        game::Door* door = content::props::FindDoor(*furniture);
        ASSERT_TRUE(door) << path;
        EXPECT_FALSE(door->GetIfDoorOpen()) << path;
        // FindDoor yields one door and would not reveal a second, so the whole subtree is counted.
        std::vector<game::Door*> doors;
        furniture->GetComponentsInChildren(doors);
        EXPECT_EQ(doors.size(), 1u) << path;
    }
    EXPECT_TRUE(t.scene().Find("Room4/RoomView/Wardrobe/Door")->GetComponent<game::WardrobeDoorAnimation>());
    EXPECT_TRUE(t.scene().Find("Room6/RoomView/SkyDrift")->GetComponent<game::AnimateUV>());
}

}  // namespace
