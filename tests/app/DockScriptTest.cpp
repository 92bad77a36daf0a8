// An automation script in the theatre: the dock opened, Coco pulled out and let go, the drum
// carried over her body and let go; the dump shows the drum worn there and its track heard.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "tests/Fingers.h"

using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

// Every finger stays on the screen and moves in small steps; held things are carried to where
// they should be seen (the finger that much below) and end with a small wiggle.
const std::string kScript =
    "wait 8\n"
    "tap @PlayInterface/GameTitleGroup/PlayButton\n"
    "wait 13\n"  // the introduction plays for 12.5 s
    "tap @PlayInterface/RightArrow\n"
    "wait 1.2\n"
    "tap @PlayInterface/RightArrow\n"
    "wait 1.2\n"
    "tap @PlayInterface/RightArrow\n"
    "wait 1.2\n"
    "tap @CharacterSelectionDockSlider/dockButton\n"
    "wait 1.2\n"
    "dump dock-open\n"
    "# Coco's button dragged up out of the dock, her carried to the middle of the stage and let go\n"
    "press 0 @CocoButton/View/TouchDetector\n"
    "move 0 @CocoButton/View/TouchDetector+0,60 0.1\n"
    "move 0 @CocoButton/View/TouchDetector+0,200 0.3\n"
    "move 0 640,300 0.5\n"
    "move 0 642,300 0.05\n"
    "move 0 640,300 0.05\n"
    "wait 0.5\n"
    "release 0\n"
    "wait 1.5\n"
    "tap @CharacterSelectionDockSlider/dockButton\n"
    "wait 1\n"
    "# the drum carried over her body\n"
    "press 1 @Room3/RoomView/Drum\n" +
    nursery_test::ScriptCarry(1, "@Coco/Receivers/BodyReceiver", 1.0f) +
    "wait 0.5\n"
    "release 1\n"
    "wait 0.5\n";

// The first object whose path ends with `end` and that carries a `component`.
const nlohmann::json* ObjectEndingWith(const nlohmann::json& dump, const std::string& end,
                                       const std::string& component) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0 &&
            o["state"].contains(component))
            return &o;
    }
    return nullptr;
}

TEST(DockScript, CocoPulledOutInTheTheatreWearsTheDrumAndItsTrackIsHeard) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    ASSERT_EQ(RunScript(dir, kScript, {}, &content::StartGame), app::kExitOk)
        << (log.lines().empty() ? "" : log.lines().back().text);

    const nlohmann::json open = ReadJson(dir / "dock-open.json");
    const nlohmann::json* dock = ObjectEndingWith(open, "CharacterSelectionDock", "CharacterSelectionDock");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ((*dock)["state"]["CharacterSelectionDock"]["dockOpened"], true);
    EXPECT_EQ((*dock)["state"]["CharacterSelectionDock"]["activeButtons"].size(), 5u)
        << "nobody in the theatre";

    const nlohmann::json dump = ReadJson(dir / "state.json");
    // Worn, the drum rides on Coco, so only the end of its path is known.
    const nlohmann::json* drum = ObjectEndingWith(dump, "/Drum", "InteractableWearable");
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ((*drum)["state"]["InteractableWearable"]["IsWeared"], true);
    EXPECT_EQ((*drum)["state"]["InteractableWearable"]["wearer"], "Coco");
    EXPECT_EQ((*drum)["state"]["InteractableWearable"]["bodyPart"], 4) << "on her body";
    const nlohmann::json* house = ObjectEndingWith(dump, "SceneController", "SceneController");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ((*house)["state"]["SceneController"]["actualPlayingInstruments"], 1);
    bool heard = false;
    for (const auto& o : dump["objects"])
        for (const auto& [key, fields] : o["state"].items())
            if (key.rfind("AudioSource", 0) == 0 && fields.value("clip", "") == "InstrumentDrum")
                heard = fields.value("playing", false) && fields.value("volume", 0.0) > 0.99;
    EXPECT_TRUE(heard);
}

}  // namespace
