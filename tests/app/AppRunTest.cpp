/*
 * Plays short scripts in the app without a window and checks three results of each run: the exit
 * code, the captured log and the JSON state dump. Many tests go through RunScript, which writes
 * script.txt into a temporary folder and sends the dump to state.json there. Tests that need the
 * engine afterwards, their own scene or an unusual script file build app::App themselves. The log
 * capture has to exist before the run whose messages it checks. Frame counts can be compared
 * exactly because a frame is a fixed 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppTestSupport.h"
#include "app/App.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

TEST(AppRun, TappingTheDemoButtonByPathShowsInTheDump) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    const int code = RunScript(dir,
                               "wait 0.1\n"
                               "dump before\n"
                               "tap @Button\n"
                               "tap @Panel/Button+10,5   # a unique end of the path, off centre\n"
                               "tap @Ball               # the world, under no user interface\n"
                               "wait 0.2\n");
    // On a wrong exit code the last log line is printed as the likely reason; the empty check
    // matters because back() on an empty list is undefined.
    ASSERT_EQ(code, app::kExitOk) << (log.lines().empty() ? "" : log.lines().back().text);

    // before.json comes from the script's dump line, ahead of the taps, and state.json from the
    // end of the run. The click count therefore goes from 0 to 2, one for each of the two ways of
    // naming the button.
    const nlohmann::json before = ReadJson(dir / "before.json");
    const nlohmann::json after = ReadJson(dir / "state.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(ObjectAt(before, "Canvas/Panel/Button")["state"]["Button"]["clickCount"], 0);
    const nlohmann::json button = ObjectAt(after, "Canvas/Panel/Button");
    ASSERT_TRUE(button.is_object());
    EXPECT_EQ(button["state"]["Button"]["clickCount"], 2);
    EXPECT_EQ(ObjectAt(after, "Canvas/Panel/Counter")["state"]["Text"]["text"], "Button taps: 2");
    EXPECT_EQ(ObjectAt(after, "Toys/Ball")["state"]["DemoHopper"]["hops"], 1);

    // Every frame is 1/60 s: 6 + 2 + 2 + 2 + 12 frames.
    EXPECT_EQ(after["frame"], 24);
    // 24 frames of 1/60 s make 0.4 s; the tolerance allows for rounding in the summed time. The
    // dump line adds no frame of its own.
    EXPECT_NEAR(after["time"].get<double>(), 24.0 / 60.0, 1e-6);
    EXPECT_EQ(after["screen"]["width"], 1280);
}

TEST(AppRun, DumpHasEveryObjectWithItsFields) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    ASSERT_EQ(RunScript(dir, "frames 2\n"), app::kExitOk);
    const nlohmann::json dump = ReadJson(dir / "state.json");
    ASSERT_TRUE(dump["objects"].is_array());
    // An absent key must not be read with [] on a const json object, so contains() is asked first,
    // and value() supplies "?" if even the path is missing.
    for (const auto& o : dump["objects"])
        for (const char* key : {"path", "active", "activeInHierarchy", "layer", "tag", "position",
                                "localPosition", "localEuler", "localScale", "screen", "components", "state"})
            EXPECT_TRUE(o.contains(key)) << o.value("path", "?") << " lacks " << key;
    const nlohmann::json camera = ObjectAt(dump, "Camera");
    EXPECT_EQ(camera["tag"], "MainCamera");
    // JSON arrays compare element by element in order, so adding or reordering a component on the
    // camera fails this check.
    EXPECT_EQ(camera["components"], nlohmann::json::array({"Camera", "TouchRaycaster"}));
    const nlohmann::json ball = ObjectAt(dump, "Toys/Ball");
    // The ball sits in front of the camera, below the middle of the screen.
    ASSERT_TRUE(ball["screen"].is_array());
    EXPECT_NEAR(ball["screen"][0].get<double>(), 640.0, 1.0);
    // Screen y grows upwards here: below the middle of a 720-pixel-high screen means less than
    // 360.
    EXPECT_LT(ball["screen"][1].get<double>(), 360.0);
    EXPECT_GT(ball["screen"][2].get<double>(), 0.0);
    EXPECT_EQ(dump["scenes"][0]["name"], "Demo");
}

TEST(AppRun, BadLineExitsWithTwoNamingTheLineBeforeAnyFrame) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    // The first two lines are valid and would take frames if played. That no dump exists
    // afterwards shows the whole script is read before the first frame.
    EXPECT_EQ(RunScript(dir, "wait 1\ntap 10,10\nwiggle @Ball\n"), app::kExitBadInput);
    EXPECT_TRUE(log.Contains("script.txt:3: unknown command 'wiggle'", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(dir / "state.json")) << "nothing ran";
}

TEST(AppRun, UnknownOrAmbiguousObjectStopsTheRunAtItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\ntap @Bed\nframes 100\n", "script.txt:2: target @Bed: no object 'Bed'"},
        {"frames 1\n\ndrag @Ball @Toys/Nothing\n", "script.txt:3: target @Toys/Nothing: no object"},
        {"release 0\n", "script.txt:1: pointer 0 is not pressed"},
        {"press 2 1,1\npress 2 5,5\n", "script.txt:2: pointer 2 is already pressed"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        engine::ScopedLogCapture log;
        EXPECT_EQ(RunScript(dir, c.script), app::kExitBadInput) << c.script;
        EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error)) << c.script;
        // The dump still shows what the failing line met.
        const nlohmann::json dump = ReadJson(dir / "state.json");
        EXPECT_TRUE(dump.is_object()) << c.script;
        // A dump without "frame" yields 1000 and fails too. In the first row, staying under 100
        // shows that the "frames 100" after the bad tap was not played.
        EXPECT_LT(dump.value("frame", 1000), 100) << c.script;
    }
}

TEST(AppRun, TimeLimitCutsTheScriptShortAndSaysSo) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.maxSeconds = 0.5;
    EXPECT_EQ(RunScript(dir, "wait 10\n", o), app::kExitTimeLimit);
    // 0.5 s at 60 frames a second is 30 frames, and the dump is still written when the limit ends
    // the run.
    EXPECT_EQ(ReadJson(dir / "state.json")["frame"], 30);
    EXPECT_TRUE(log.Contains("--max-seconds", engine::LogLevel::Error));

    // The same options serve a second folder. RunScript takes them by value and fills in the
    // script and dump paths on its own copy, so nothing from the first run carries over.
    TempFolder exact;
    EXPECT_EQ(RunScript(exact, "wait 0.5\ndump end\n", o), app::kExitOk)
        << "a script ending at the limit ends in time";
    EXPECT_TRUE(std::filesystem::exists(exact / "end.json"));
}

TEST(AppRun, ScreenshotWithoutGraphicsIsReportedAndTheScriptGoesOn) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.screenshotDir = dir / "shots";
    // A video driver that does not exist stands for a machine without graphics.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned. No ASSERT stands
    // between the change and the restoration below, so a failed check cannot leave the variable
    // altered for later tests.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const int code = RunScript(dir, "frames 1\nscreenshot first\ntap @Button\n", o);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, app::kExitOk);
    EXPECT_TRUE(log.Contains("no graphics for headless screenshots", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("script.txt:2: screenshot first not written", engine::LogLevel::Warning));
    // The tap comes after the failed screenshot, so one click proves that the script went on.
    EXPECT_EQ(ObjectAt(ReadJson(dir / "state.json"), "Canvas/Panel/Button")["state"]["Button"]["clickCount"],
              1);
}

TEST(AppRun, OptionsReachTheEngine) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.platform = "ios";
    o.language = "es";
    o.seed = 7;
    o.width = 800;
    o.height = 480;
    o.dataDir = dir / "data";
    const std::string script = dir.Write("s.txt", "frames 2\n");
    o.headless = true;
    o.scriptFile = script;
    o.dumpStateFile = dir / "state.json";
    // Built by hand instead of through RunScript, whose App is gone when it returns; here the
    // engine's options are read after Run().
    app::App a(o);
    ASSERT_EQ(a.Run(), app::kExitOk);
    EXPECT_EQ(a.engine()->options().seed, 7u);
    EXPECT_EQ(a.engine()->options().platform.dataDir, o.dataDir);
    const nlohmann::json dump = ReadJson(dir / "state.json");
    EXPECT_EQ(dump["screen"]["width"], 800);
    EXPECT_EQ(dump["screen"]["height"], 480);
    EXPECT_EQ(dump["application"]["platform"], "ios");
    EXPECT_EQ(dump["application"]["systemLanguage"], "es");
}

// Quits the game in its third frame, as a parent's "leave the game" would.
class QuitSoon : public engine::Component {
public:
    int frames = 0;
    void Update() override {
        // Compared for equality, so Quit() is asked for once even if further updates followed. The
        // dump at frame 3 shows that the frame which asks is still counted.
        if (++frames == 3) context().Get<engine::Application>()->Quit();
    }
};

TEST(AppRun, TheGameQuittingEndsTheRunInGoodOrder) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.headless = true;
    o.scriptFile = dir.Write("s.txt", "wait 5\n");
    o.dumpStateFile = dir / "state.json";
    // This startup function takes the place of the demo, so the run has a scene with nothing but
    // the quitting object. Its script would otherwise wait 300 frames.
    app::App a(o, [](engine::Engine& e) {
        e.scenes().CreateScene("Quitting")->CreateGameObject("Quitter").AddComponent<QuitSoon>();
    });
    EXPECT_EQ(a.Run(), app::kExitOk);
    EXPECT_TRUE(log.Contains("the game quit before the script ended"));
    EXPECT_EQ(ReadJson(dir / "state.json")["frame"], 3);
}

TEST(AppRun, MissingScriptOrUnwritableDumpFails) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.headless = true;
    o.scriptFile = dir / "absent.txt";
    EXPECT_EQ(app::App(o).Run(), app::kExitBadInput);
    EXPECT_TRUE(log.Contains("cannot open the script", engine::LogLevel::Error));

    dir.Write("file", "x");
    o.scriptFile = dir.Write("s.txt", "frames 1\n");
    o.dumpStateFile = dir / "file/state.json";  // under a plain file: no folder can be made
    // The script itself is fine here, so the code is kExitFailed for output that could not be
    // written, not kExitBadInput as for the absent script above.
    EXPECT_EQ(app::App(o).Run(), app::kExitFailed);
    EXPECT_TRUE(log.Contains("cannot write the state dump", engine::LogLevel::Error));
}

// Whatever sits where a dump goes is never written through and only a regular file is replaced:
// a planted "<dump>.part" link leaves its target alone, and a FIFO neither hangs nor is replaced.
TEST(AppRun, DumpsWriteNothingThroughLinksAndReplaceNoFifo) {
    TempFolder dir;
    const std::string victim = dir.Write("victim.txt", "precious");
    // The links take the names that the two dumps would use for their partial files, one for the
    // final dump and one for the script's own.
    for (const char* name : {"state.json.part", "mid.json.part"})
        ASSERT_EQ(::symlink(victim.c_str(), (dir / name).c_str()), 0);
    engine::test::HangGuard guard;
    engine::ScopedLogCapture log;
    EXPECT_EQ(RunScript(dir, "dump mid\nframes 1\n"), app::kExitOk);
    EXPECT_EQ(engine::test::ReadText(victim), "precious");
    EXPECT_EQ(ReadJson(dir / "state.json")["frame"], 1);
    // The script dumps before its only frame, hence 0 here and 1 in the final dump.
    EXPECT_EQ(ReadJson(dir / "mid.json")["frame"], 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "state.json.part"));

    for (const char* name : {"fifo.json", "mid-fifo.json"}) ASSERT_TRUE(engine::test::MakeFifo(dir / name));
    app::AppOptions o;
    o.dumpStateFile = dir / "fifo.json";
    EXPECT_EQ(RunScript(dir, "dump mid-fifo\n", o), app::kExitFailed);
    // One error comes from the script's dump line and one from the final dump, so the first
    // refusal does not keep the second from being tried.
    EXPECT_EQ(log.Count("is a FIFO, not a regular file", engine::LogLevel::Error), 2);
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.json"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "mid-fifo.json"));
}

TEST(AppRun, AScriptThatIsAFifoStopsTheRunAtOnce) {
    TempFolder dir;
    ASSERT_TRUE(engine::test::MakeFifo(dir / "script.fifo"));
    // Opening a FIFO for reading can block until a writer appears, and none ever does here, so the
    // guard is set up before the run.
    engine::test::HangGuard guard;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.headless = true;
    o.scriptFile = dir / "script.fifo";
    EXPECT_EQ(app::App(o).Run(), app::kExitBadInput);
    EXPECT_TRUE(
        log.Contains("cannot open the script (is a FIFO, not a regular file)", engine::LogLevel::Error));
}

}  // namespace
