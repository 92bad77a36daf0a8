// An automation script through the whole first road: Play, the bus introduction, the kitchen, and
// an apple carried to the face of the child there, a 2-pixel wiggle, and four seconds held; the
// dump shows two bites, whichever child the seed sent to the kitchen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/App.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "tests/Fingers.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

constexpr const char* kToKitchen =
    "wait 8\n"
    "tap @PlayInterface/GameTitleGroup/PlayButton\n"
    "wait 13\n"  // the introduction plays for 12.5 s
    "dump arrived\n"
    "tap @PlayInterface/RightArrow\n"
    "wait 1.5\n";

// The children the kitchen lists once the introduction is over, with this seed.
std::vector<std::string> KitchenChildren(uint64_t seed) {
    TempFolder dir;
    app::AppOptions options;
    options.seed = seed;
    std::vector<std::string> out;
    if (RunScript(dir, kToKitchen, options, &content::StartGame) != app::kExitOk) return out;
    const nlohmann::json arrived = ReadJson(dir / "arrived.json");
    for (const auto& name : arrived["rooms"]["list"][1]["characters"]) out.push_back(name.get<std::string>());
    return out;
}

TEST(FeedingScript, AnAppleCarriedToTheKitchenChildsFaceWithAWiggleIsBittenTwiceInFourSeconds) {
    // Seeds that send Coco and Neil, Matt and Gus, Gus and Matt: each child there is fed.
    int fed = 0;
    for (const uint64_t seed : {1u, 4u, 9u}) {
        const std::vector<std::string> children = KitchenChildren(seed);
        EXPECT_EQ(children.size(), 2u) << "seed " << seed;
        for (const std::string& child : children) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << child);
            const std::string script =
                std::string(kToKitchen) + "press 0 @Room1/RoomView/Food/Apple\n" +
                nursery_test::ScriptCarry(0, "@Room1/" + child + "/Receivers/HeadReceiver", 0.8f) +
                "wait 4\n"
                "dump fed\n"
                "release 0\n"
                "wait 1\n";
            TempFolder dir;
            engine::ScopedLogCapture log;
            app::AppOptions options;
            options.seed = seed;
            ASSERT_EQ(RunScript(dir, script, options, &content::StartGame), app::kExitOk)
                << (log.lines().empty() ? "" : log.lines().back().text);

            const nlohmann::json arrived = ReadJson(dir / "arrived.json");
            EXPECT_EQ(arrived["gameState"]["state"], "Playing");
            EXPECT_EQ(ObjectAt(arrived, "GameDelegate")["state"]["Introduction"]["isPlaying"], false);

            const nlohmann::json food =
                ObjectAt(ReadJson(dir / "fed.json"), "Room1/RoomView/Food/Apple")["state"];
            EXPECT_EQ(food["InteractableEatable"]["eatingCharacter"], child);
            EXPECT_EQ(food["InteractableEatable"]["foodState"], 2) << "bites at one and three seconds";
            EXPECT_EQ(food["InteractableEatable"]["isBusy"], true) << "still at the mouth";

            const nlohmann::json after = ObjectAt(ReadJson(dir / "state.json"), "Room1/RoomView/Food/Apple");
            EXPECT_EQ(after["state"]["InteractableEatable"]["foodState"], 2) << "no bite once let go";
            ++fed;
        }
    }
    EXPECT_EQ(fed, 6);
}

}  // namespace
