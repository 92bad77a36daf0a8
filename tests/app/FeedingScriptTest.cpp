// An automation script through the whole first road: Play, the bus introduction, the kitchen, and
// an apple held at the mouth of a child there for four seconds; the dump shows two bites.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

// Scripted runs keep seed 1, with which Coco is the first runner into the kitchen. A held thing
// hangs some 43 pixels above its finger, so the finger aims below her head as seen on screen.
constexpr const char* kScript =
    "wait 8\n"
    "tap @PlayInterface/GameTitleGroup/PlayButton\n"
    "wait 13\n"
    "dump arrived\n"
    "tap @PlayInterface/RightArrow\n"
    "wait 1.5\n"
    "press 0 @Room1/RoomView/Food/Apple\n"
    "move 0 @Room1/Coco/Receivers/HeadReceiver+0,-43 0.6\n"
    "wait 4\n"
    "dump fed\n"
    "release 0\n"
    "wait 1\n";

TEST(FeedingScript, AfterTheIntroductionAnAppleHeldAtAKitchenChildsMouthForFourSecondsIsBittenTwice) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    ASSERT_EQ(RunScript(dir, kScript, {}, &content::StartGame), app::kExitOk)
        << (log.lines().empty() ? "" : log.lines().back().text);

    const nlohmann::json arrived = ReadJson(dir / "arrived.json");
    EXPECT_EQ(arrived["gameState"]["state"], "Playing");
    const nlohmann::json intro = ObjectAt(arrived, "GameDelegate")["state"]["Introduction"];
    EXPECT_EQ(intro["isPlaying"], false);
    EXPECT_EQ(intro["childrenInFrontyard"], 2);
    EXPECT_EQ(intro["childrenInOtherRooms"], 3);
    const nlohmann::json kitchen = arrived["rooms"]["list"][1]["characters"];
    EXPECT_NE(std::find(kitchen.begin(), kitchen.end(), "Coco"), kitchen.end()) << kitchen.dump();

    const nlohmann::json fed = ObjectAt(ReadJson(dir / "fed.json"), "Room1/RoomView/Food/Apple");
    const nlohmann::json food = fed["state"]["InteractableEatable"];
    EXPECT_EQ(food["eatingCharacter"], "Coco");
    EXPECT_EQ(food["foodState"], 2) << "bites at one and three seconds";
    EXPECT_EQ(food["isBusy"], true) << "still at her mouth";

    const nlohmann::json after = ObjectAt(ReadJson(dir / "state.json"), "Room1/RoomView/Food/Apple");
    EXPECT_EQ(after["state"]["InteractableEatable"]["foodState"], 2) << "no bite once let go";
}

}  // namespace
