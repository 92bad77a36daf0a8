// The house read from a folder with --content-dir: a toy added in a room's file appears and can
// be dragged with no change to the program; a broken file stops the start and names itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "app/ContentFolder.h"
#include "content/ContentData.h"
#include "content/Scenes.h"
#include "content/play/HouseFiles.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

// A copy of the built-in files in `dir`/content.
std::string CopyBuiltInFiles(const TempFolder& dir) {
    // Paths in the list may have folders in them, such as rooms/FrontYard.json, so the parent
    // folder is made before each file. Binary mode keeps the text byte for byte.
    const std::filesystem::path root = dir.path() / "content";
    for (const auto& f : content::data::Files()) {
        std::filesystem::create_directories((root / f.path).parent_path());
        std::ofstream(root / f.path, std::ios::binary) << f.text;
    }
    return root.string();
}

void EditRoom(const std::string& file, const std::function<void(nlohmann::ordered_json&)>& change) {
    // The room is parsed in full before the file is opened again with trunc, which empties it.
    // ordered_json keeps the keys in their order, so the rewritten file has the same sequence
    // apart from the change.
    std::ifstream in(file);
    nlohmann::ordered_json room = nlohmann::ordered_json::parse(in);
    change(room);
    std::ofstream(file, std::ios::trunc) << room.dump(1);
}

// Puts the built-in house back for whatever runs next in this process.
struct BuiltInHouseAfterwards {
    // The house in use outlives a single test. A destructor restores it even when a failed ASSERT
    // returns early.
    ~BuiltInHouseAfterwards() { content::house::UseContentFolder(""); }
};

TEST(ContentFolder, AToyAddedToARoomFileAppearsAndIsDragged) {
    TempFolder dir;
    // Declared after the folder and so destroyed before it: the built-in house is back in use
    // before the copied files are deleted.
    BuiltInHouseAfterwards restore;
    const std::string folder = CopyBuiltInFiles(dir);
    EditRoom(folder + "/rooms/FrontYard.json", [](nlohmann::ordered_json& room) {
        room["things"].push_back(nlohmann::ordered_json::parse(R"({
            "name": "Kite", "shape": "box", "color": "lilac", "at": [-1.0, 0, -3.0], "size": [0.5, 0.4, 0.12],
            "components": {"ChangeTransformOnDrag": {"ScaleOnStartDrag": [1.15, 1.15, 1.15]}}})"));
    });
    app::AppOptions options;
    options.contentDir = folder;
    std::string message;
    // Has to come before RunScript, so that content::StartGame builds its rooms from the edited
    // files.
    ASSERT_EQ(app::UseContentFolder(options, message), app::kExitOk) << message;

    // "placed" is dumped before the finger goes down and "held" while it is still pressed, since
    // dragging is to be seen in progress. The moves take 0.3 + 0.4 + 0.1 s, the last one only a
    // couple of pixels.
    const int code = RunScript(dir,
                               "wait 8\n"
                               "tap @PlayInterface/GameTitleGroup/PlayButton\n"
                               "wait 13\n"
                               "dump placed\n"
                               "press 0 @Room0/RoomView/Kite\n"
                               "move 0 @Room0/RoomView/Kite+60,30 0.3\n"
                               "move 0 @Room0/RoomView/Kite+150,60 0.4\n"
                               "move 0 @Room0/RoomView/Kite+152,61 0.1\n"
                               "wait 0.3\n"
                               "dump held\n"
                               "release 0\n"
                               "wait 1\n",
                               options, &content::StartGame);
    ASSERT_EQ(code, app::kExitOk);
    const nlohmann::json placed = ObjectAt(ReadJson(dir / "placed.json"), "Room0/RoomView/Kite");
    // ASSERT, because the checks below index into this object and an absent one is null.
    ASSERT_FALSE(placed.is_null()) << "the new toy is in the front yard";
    // The room file names only ChangeTransformOnDrag; the other three components come with the toy
    // when it is built, and their order is checked as well.
    EXPECT_EQ(
        placed["components"],
        nlohmann::json::parse(R"(["Rigidbody", "BoxCollider", "Interactable", "ChangeTransformOnDrag"])"));
    EXPECT_EQ(placed["tag"], "Plaything");
    const nlohmann::json held = ReadJson(dir / "held.json");
    EXPECT_EQ(ObjectAt(held, "Room0/RoomView/Kite/Touch")["state"]["InteractableDragAndDrop"]["IsDragging"],
              true);
    EXPECT_GT(ObjectAt(held, "Room0/RoomView/Kite")["position"][0].get<double>(),
              placed["position"][0].get<double>() + 0.3)
        << "it followed the finger to the right";
}

TEST(ContentFolder, ABrokenFileStopsTheStartAndKeepsTheHouseInUse) {
    TempFolder dir;
    BuiltInHouseAfterwards restore;
    const std::string folder = CopyBuiltInFiles(dir);
    EditRoom(folder + "/rooms/Bedroom.json", [](nlohmann::ordered_json& room) {
        // The file stays valid JSON and only its content is wrong. Index 2 is the third thing,
        // which is why the message points to /things/2.
        room["things"][2]["components"]["Wobbly"] = nlohmann::json::object();
    });
    app::AppOptions options;
    options.contentDir = folder;
    std::string message;
    EXPECT_EQ(app::UseContentFolder(options, message), app::kExitBadInput);
    EXPECT_NE(message.find("rooms/Bedroom.json: /things/2/components/Wobbly: unknown component 'Wobbly'"),
              std::string::npos)
        << message;
    // Reading stopped at the bedroom, yet all seven rooms are there: a failed load leaves the
    // house as it was.
    EXPECT_EQ(content::house::CurrentHouse().rooms.size(), 7u) << "never half a house";

    // With no folder at all, the error names house.json rather than a room.
    options.contentDir = (dir.path() / "nowhere").string();
    EXPECT_EQ(app::UseContentFolder(options, message), app::kExitBadInput);
    EXPECT_NE(message.find("house.json: /: cannot be read in"), std::string::npos) << message;
}

}  // namespace
