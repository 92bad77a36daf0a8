/*
 * Follows a script target from its text to the screen and back out through the state dump. A path
 * is looked up as an object, the object is turned into a screen spot by the main camera or the
 * interface layout, and the script runner sends pointer events there through the event system. The
 * dump then shows what components and registered sections export. The tests share one small 800 x
 * 600 scene, built anew for each test, whose probe counts the drags that reach it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AppTestSupport.h"
#include "app/JsonStateWriter.h"
#include "app/ObjectLocator.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using app::ObjectLocator;

namespace {

// Remembers what a drag did to it.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // The position is kept only from drag events, so `last` is where the latest drag step was, not
    // where the finger went up.
    int begins = 0, drags = 0, ends = 0;
    Vector2 last{0.f};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    void ExportState(StateWriter& out) const override {
        out.Field("drags", drags);
        // `true` opens a list instead of an object, which is why the two entries inside it have
        // empty names. The dump test expects them as [begins, ends].
        out.Begin("history", true);
        out.Field("", begins);
        out.Field("", ends);
        out.End();
        // JSON has no NaN, so this field tests how the writer deals with one.
        out.Field("nothing", std::nan(""));
    }
};

// Two rooms with a bed each, a camera looking down +Z and a canvas with a button.
class Targets : public ::testing::Test {
protected:
    // The camera keeps its default place at the origin, so a point on the z axis lands in the
    // middle of the screen, at (400, 300).
    Targets() : t(Options()) {
        GameObject& cam = t.Create("Camera");
        cam.tag = Camera::kMainCameraTag;
        cam.AddComponent<Camera>();
        cam.AddComponent<TouchRaycaster>();
        for (const char* room : {"Room1", "Room4"}) {
            GameObject& r = t.Create(room);
            GameObject& bed = t.Create("Bed", &r);
            // The fifth character is the room's digit: Room1's bed goes left of the camera's axis
            // and Room4's goes right.
            bed.transform().SetPosition({room[4] == '1' ? -2.f : 2.f, 0.f, 10.f});
        }
        GameObject& toy = t.Create("Toy");
        toy.transform().SetPosition({0.f, 0.f, 10.f});
        GameObject& area = t.Create("Area", &toy);
        // The touch area and the probe sit on a child, so that touching "Toy" has to find them
        // below the named object. The order they are added in is the order the dump lists them.
        area.AddComponent<TouchCollider>().size = {2.f, 2.f};
        probe = &area.AddComponent<DragProbe>();
        GameObject& canvas = t.Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& panel = t.Create("Panel", &canvas);
        auto& rt = panel.AddComponent<RectTransform>();
        // With anchors and pivot in the lower left corner, the position is that corner: the panel
        // covers x 10 to 110 and y 20 to 70.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = {10, 20};
        rt.sizeDelta = {100, 50};
    }
    // Static because the constructor calls it to build `t`, before there are any members to read.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 600;
        return o;
    }

    test::TestEngine t;
    DragProbe* probe;
};

TEST_F(Targets, PathsAreFullOrAUniqueEnd) {
    struct Case {
        const char* path;
        const char* found;  // null: an error containing `error`
        const char* error;
    };
    // A short path has to match whole names at the end of the full path: "Area" finds Toy/Area,
    // while "ed" does not find a Bed. Two matches are an error that lists both, rather than a
    // silent choice of one.
    const Case cases[] = {
        {"Room4/Bed", "Room4/Bed", nullptr},
        {"Room1/Bed", "Room1/Bed", nullptr},
        {"Toy/Area", "Toy/Area", nullptr},
        {"Area", "Toy/Area", nullptr},
        {"Bed", nullptr, "ambiguous: 2 objects match (Room1/Bed, Room4/Bed)"},
        {"ed", nullptr, "no object 'ed'"},
        {"Room9/Bed", nullptr, "no object"},
    };
    for (const Case& c : cases) {
        const app::ObjectLookup r = ObjectLocator::Find(t.context(), c.path);
        if (c.found) {
            ASSERT_TRUE(r.object) << c.path << ": " << r.error;
            EXPECT_EQ(r.object->path(), c.found);
        } else {
            EXPECT_FALSE(r.object) << c.path;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
    // Of several matches, only the active ones count.
    t.scene().Find("Room1")->SetActive(false);
    ASSERT_TRUE(ObjectLocator::Find(t.context(), "Bed").object);
    EXPECT_EQ(ObjectLocator::Find(t.context(), "Bed").object->path(), "Room4/Bed");
}

TEST_F(Targets, SpotsAreTouchAreasThenRectanglesThenPositions) {
    auto spot = [&](const char* path) {
        return ObjectLocator::SpotOf(*ObjectLocator::Find(t.context(), path).object);
    };
    const app::ScreenSpot toy = spot("Toy");  // its touch area is on a child
    ASSERT_TRUE(toy.ok);
    EXPECT_NEAR(toy.point.x, 400.f, 1e-3f);
    EXPECT_NEAR(toy.point.y, 300.f, 1e-3f);
    EXPECT_NEAR(toy.depth, 10.f, 1e-3f);
    const app::ScreenSpot panel = spot("Panel");
    ASSERT_TRUE(panel.ok);
    // The middle of the panel: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_NEAR(panel.point.x, 60.f, 1e-3f);
    EXPECT_NEAR(panel.point.y, 45.f, 1e-3f);
    const app::ScreenSpot bed = spot("Room4/Bed");
    ASSERT_TRUE(bed.ok);
    EXPECT_GT(bed.point.x, 400.f);

    // A touch area that is switched off is no place to touch: the object's position is.
    t.scene().Find("Toy")->transform().SetPosition({0.f, 3.f, 10.f});
    // The area's offset cancels the toy's height, which puts it at (2, 0, 10) while the toy itself
    // is at (0, 3, 10). The two now have different spots, so the result shows which one was used.
    t.scene().Find("Toy/Area")->transform().SetLocalPosition({2.f, -3.f, 0.f});
    // Half the view angle is 30 degrees and half the screen height is 300 pixels, so 2 units
    // sideways at depth 10 are 2 x 300 / (10 x 0.577), about 104 pixels right of the middle.
    EXPECT_NEAR(spot("Toy").point.x, 400.f + 2.f * 300.f / (10.f * std::tan(30.f * math::kDeg2Rad)), 0.1f);
    t.scene().Find("Toy/Area")->GetComponent<TouchCollider>()->SetEnabled(false);
    EXPECT_NEAR(spot("Toy").point.x, 400.f, 1e-3f);
    EXPECT_GT(spot("Toy").point.y, 300.f);

    t.scene().Find("Room4/Bed")->transform().SetPosition({0.f, 0.f, -5.f});
    EXPECT_FALSE(spot("Room4/Bed").ok) << "behind the camera";
    // Switched off last, because every spot of a world object above needs the camera.
    t.scene().Find("Camera")->SetActive(false);
    const app::ScreenSpot unseen = spot("Toy");
    EXPECT_FALSE(unseen.ok);
    EXPECT_NE(unseen.error.find("no main camera"), std::string::npos);
}

TEST_F(Targets, ScriptDragsAndSeveralFingersGoThroughTheEventSystem) {
    app::StateDump dump(t.context());
    const auto parsed = app::ParseScript(
        "drag @Toy 500,300 0.25\n"
        "press 3 @Area\n"
        "move 3 @Area+0,40 0.1\n"
        "release 3\n",
        "s");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    app::ScriptRunner runner(t.engine(), parsed.script, {}, dump);
    int frames = 0;
    // `PrepareFrame` queues the input for the coming frame and has to come before the step that
    // handles it. It returns false once the script is done, so `frames` counts just the frames the
    // script needed.
    while (runner.PrepareFrame()) {
        t.StepFrames(1);
        ++frames;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed()) << runner.error();
    // The drag is a press, 0.25 s x 60 = 15 moves and a release. Then come the second press, 0.1 s
    // x 60 = 6 moves and the second release: 25 frames in all.
    EXPECT_EQ(frames, (1 + 15 + 1) + 1 + 6 + 1);
    EXPECT_EQ(probe->begins, 2);
    EXPECT_EQ(probe->ends, 2);
    EXPECT_NEAR(probe->last.x, 400.f, 1e-3f) << "the second drag went straight up";
    EXPECT_NEAR(probe->last.y, 340.f, 1e-3f);
    // A pointer left pressed would mean that one of the two releases got lost.
    EXPECT_EQ(t.context().Get<EventSystem>()->pressedPointerCount(), 0);
}

TEST_F(Targets, DumpCarriesComponentFieldsAndSections) {
    app::StateDump dump(t.context());
    ASSERT_EQ(t.context().Get<StateSections>(), &dump.sections()) << "game code finds the registry";
    int calls = 0;
    EXPECT_TRUE(dump.AddSection("gameState", [&](StateWriter& w) {
        ++calls;
        w.Field("state", "Playing");
        w.Field("room", 4);
    }));
    t.context().Get<StateSections>()->Add("audio", [](StateWriter& w) { w.Field("channels", 3); });
    // The same name again takes the place of the first writer, which is why `calls` is still 0
    // after the build: adding a section does not run it either.
    EXPECT_TRUE(dump.AddSection("gameState", [](StateWriter& w) { w.Field("state", "Paused"); }))
        << "replaces";
    {
        ScopedLogCapture log;
        // "objects" is the dump's own list of scene objects, so a section of that name is refused
        // with an error in the log.
        EXPECT_FALSE(dump.AddSection("objects", [](StateWriter&) {}));
        EXPECT_TRUE(log.Contains("objects", LogLevel::Error));
    }
    const nlohmann::json j = dump.Build();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(j["gameState"], (nlohmann::json{{"state", "Paused"}}));
    EXPECT_EQ(j["audio"]["channels"], 3);
    const nlohmann::json area = apptest::ObjectAt(j, "Toy/Area");
    EXPECT_EQ(area["state"]["DragProbe"]["drags"], 0);
    EXPECT_EQ(area["state"]["DragProbe"]["history"], nlohmann::json::array({0, 0}));
    EXPECT_TRUE(area["state"]["DragProbe"]["nothing"].is_null()) << "NaN is written as null";
    EXPECT_EQ(area["components"], nlohmann::json::array({"TouchCollider", "DragProbe"}));
    EXPECT_FALSE(area["state"].contains("TouchCollider")) << "components that export nothing are left out";
    EXPECT_TRUE(apptest::ObjectAt(j, "Canvas")["state"].contains("Canvas"));
    // Nothing drew the interface, yet its objects are where the layout puts them.
    EXPECT_EQ(apptest::ObjectAt(j, "Canvas/Panel")["position"], nlohmann::json::array({10.0, 20.0, 0.0}));

    // Texts that are not UTF-8 still give valid JSON.
    nlohmann::json odd;
    app::JsonStateWriter w(odd);
    // 0xC3 opens a two-byte UTF-8 character, and here the text ends right after it. By default
    // nlohmann's `dump` throws on such a string.
    w.Field("text", std::string_view("caf\xC3", 4));
    w.End();
    w.End();  // one End too many is harmless
    // With exceptions turned off, `parse` reports bad JSON as a discarded value, so this checks
    // that the output can be read back.
    EXPECT_FALSE(nlohmann::json::parse(app::StateDump::Serialize(odd), nullptr, false).is_discarded());
}

}  // namespace
