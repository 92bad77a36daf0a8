/*
 * Exercises the two things a room change touches besides the camera: which characters a room
 * lists, and the character dock. The tests build a fresh HouseWorld, call the join, leave and
 * ChangeRoom methods directly, then read back parent, position, names and room number. Joining and
 * leaving are separate calls, so a character that moves on is taken out of one room before being
 * added to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "tests/game/house/HouseWorld.h"

using house_test::HouseWorld;

namespace {

// The object stays inactive until both components are attached, so the character becomes active
// with its pose already beside it.
game::Character& Child(HouseWorld& w, const std::string& name) {
    engine::GameObject& g = w.t.Create(name);
    g.SetActive(false);
    g.AddComponent<game::CharacterPose>();
    auto& character = g.AddComponent<game::Character>();
    g.SetActive(true);
    return character;
}

TEST(RoomCharactersTest, ACharacterJoiningARoomMovesUnderItAndLeavesItsListWhenItGoes) {
    HouseWorld w;
    engine::ScopedLogCapture log;  // bare children, without their views
    game::Character& coco = Child(w, "Coco");
    game::Character& neil = Child(w, "Neil");
    game::RoomController& kitchen = *w.rooms[1];
    coco.transform().SetPosition({10.f, 1.f, -2.f});
    kitchen.OnCharacterJoined(coco);
    kitchen.OnCharacterJoined(neil);
    EXPECT_EQ(coco.transform().parent(), &kitchen.transform());
    // World position is compared, so the new parent must not shift the character even if the room
    // itself stands elsewhere.
    EXPECT_NEAR(glm::length(coco.transform().position() - engine::Vector3(10.f, 1.f, -2.f)), 0.f, 1e-5f)
        << "it stays where it stands";
    EXPECT_EQ(coco.ActualRoomNumber, 1);
    EXPECT_EQ(kitchen.CharacterNames(), (std::vector<std::string>{"Coco", "Neil"}));

    kitchen.OnCharacterLeft(coco);
    EXPECT_EQ(kitchen.CharacterNames(), (std::vector<std::string>{"Neil"}));
    kitchen.OnCharacterLeft(coco);  // not there any more: nothing
    EXPECT_EQ(kitchen.RoomCharacters.size(), 1u);
    w.rooms[2]->OnCharacterJoined(coco);
    EXPECT_EQ(coco.ActualRoomNumber, 2);
    EXPECT_TRUE(kitchen.CharacterNames() == std::vector<std::string>{"Neil"});
}

TEST(RoomCharactersTest, ARoomChangeShutsAnOpenDockWithoutItsSound) {
    HouseWorld w;
    engine::GameObject& dockObject = w.t.Create("Dock");
    auto& dock = dockObject.AddComponent<game::CharacterSelectionDock>();
    auto& slider = w.t.Create("Slider", &dockObject).AddComponent<game::CharacterSelectionDockSlider>();
    dock.slider = &slider;
    slider.selectionDock = &dock;
    // One frame runs first, so start-up is over before the open flag is set by hand.
    w.t.StepFrames(1);
    slider.dockOpened = true;

    w.scene->ChangeRoom(1);
    EXPECT_FALSE(slider.dockOpened);
    for (const auto& channel : w.kit->sfxChannels) EXPECT_FALSE(channel->isPlaying()) << "shut silently";
    EXPECT_EQ(w.scene->CharacterSelection.get(), &dock) << "the scene's dock, found when none was set";
}

}  // namespace
