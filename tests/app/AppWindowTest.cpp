#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/PngCodec.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::TempFolder;

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::Picture& p, int x, int yFromTop) {
    const size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// The demo scene in a window (an offscreen one where there is no display), played by a script
// that taps the button and takes a screenshot of the result.
TEST(AppWindow, ScriptPlaysTheSameInAWindowAndItsScreenshotShowsTheScene) {
    TempFolder dir;
    app::AppOptions o;
    o.width = 640;
    o.height = 360;
    o.scriptFile = dir.Write("s.txt", "wait 0.2\ntap @Button\nwait 0.1\nscreenshot demo\n");
    o.dumpStateFile = dir / "state.json";
    o.screenshotDir = dir / "shots";
    o.dataDir = dir / "data";
    int code = 0;
    engine::ScopedLogCapture log;
    {
        app::App a(o);
        code = a.Run();
    }
    if (code == app::kExitFailed && log.Contains("cannot open a window"))
        GTEST_SKIP() << "no OpenGL ES 3 on this machine: " << log.lines().back().text;
    ASSERT_EQ(code, app::kExitOk);
    const nlohmann::json dump = ReadJson(dir / "state.json");
    EXPECT_EQ(dump["frame"], 12 + 2 + 6) << "a frame is 1/60 s in a window too";
    EXPECT_EQ(ObjectAt(dump, "Canvas/Panel/Button")["state"]["Button"]["clickCount"], 1);

    std::ifstream in(dir / "shots/demo.png", std::ios::binary);
    ASSERT_TRUE(in) << "the screenshot was written";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Picture picture;
    std::string error;
    ASSERT_TRUE(engine::DecodePng(bytes, {}, picture, &error)) << error;
    // The drawable may be larger than the window on high-DPI screens.
    ASSERT_GE(picture.width, 640);
    const float k = static_cast<float>(picture.width) / 640.f;
    auto at = [&](int x, int y) { return At(picture, static_cast<int>(x * k), static_cast<int>(y * k)); };
    // The canvas scales the 1280 x 720 layout by half: the button's left part is at (60, 80)
    // from the top left, green; the sky above the toys is light blue; the ball, yellow.
    const Pixel button = at(58, 78), sky = at(600, 20), ball = at(320, 184);
    EXPECT_NEAR(button.r, 0x7C, 12);
    EXPECT_NEAR(button.g, 0xC8, 12);
    EXPECT_NEAR(button.b, 0xA0, 12);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(ball.r, ball.b + 40) << "yellow: red and green well above blue";
    EXPECT_GT(ball.g, ball.b + 40);
}

}  // namespace
