// The shortest run that used to lose toys for good: a child swept fast to the front yard's left
// edge pushed the orange and the juice box through the wall. Now everything stays in its room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"

using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

constexpr float kRoomSpacing = 9.5f;
constexpr float kInnerHalfWidth = 4.5f;

TEST(LostToysScript, AChildSweptToTheYardsLeftWallPushesNothingOutOfTheHouse) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    ASSERT_EQ(RunScript(dir,
                        "wait 8\n"
                        "tap @PlayButton\n"
                        "wait 17.55\n"
                        "drag @Room0/Mia 245,23 0.285\n"
                        "wait 5\n",
                        {}, &content::StartGame),
              app::kExitOk);
    const nlohmann::json dump = ReadJson(dir / "state.json");
    int checked = 0;
    for (const auto& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        if (path.rfind("Room", 0) != 0 || !o["state"].contains("Interactable")) continue;
        const float centre = kRoomSpacing * static_cast<float>(path[4] - '0');
        const auto& p = o["position"];
        EXPECT_LE(std::fabs(p[0].get<float>() - centre), kInnerHalfWidth) << path;
        EXPECT_GT(p[1].get<float>(), -0.4f) << path;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
