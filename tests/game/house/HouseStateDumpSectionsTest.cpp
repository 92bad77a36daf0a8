/*
 * Checks that the house's state dump offers a "room" and a "rooms" section while its component
 * lives and withdraws both when it is destroyed. The component registers its sections with the
 * StateSections object found in the engine context, Dump runs the writer of a named section, and
 * LineWriter turns the calls into text that the test can search.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StateWriter.h"
#include "game/house/HouseStateDumpSections.h"
#include "tests/game/house/HouseWorld.h"

namespace {

// Writes the fields as "path=value" lines.
struct LineWriter : engine::StateWriter {
    std::string text;
    std::vector<std::string> path;
    // Each open level adds its name and a slash. A list element begun without a name therefore
    // gives a double slash, as in "list//number=6".
    void Line(std::string_view name, const std::string& value) {
        for (const auto& p : path) text += p + "/";
        text += std::string(name) + "=" + value + "\n";
    }
    void Field(std::string_view n, bool v) override { Line(n, v ? "true" : "false"); }
    void Field(std::string_view n, int v) override { Line(n, std::to_string(v)); }
    void Field(std::string_view n, double v) override { Line(n, std::to_string(v)); }
    void Field(std::string_view n, std::string_view v) override { Line(n, std::string(v)); }
    void Field(std::string_view n, const engine::Vector3&) override { Line(n, "vector"); }
    void Begin(std::string_view n, bool) override { path.emplace_back(n); }
    void End() override { path.pop_back(); }
};

std::string Dump(engine::StateSections& sections, const std::string& name) {
    LineWriter out;
    for (const auto& [n, writer] : sections.sections())
        if (n == name) writer(out);
    return out.text;
}

TEST(HouseStateDumpSectionsTest, RoomAndRoomsFollowTheHouseAndLeaveWithIt) {
    house_test::HouseWorld w;
    engine::StateSections sections;
    // The registry has to be in the context before the dump component is created, since that
    // component looks for it there.
    w.t.context().Provide(&sections);
    auto& dump = w.t.Create("Dump").AddComponent<game::HouseStateDumpSections>();
    ASSERT_TRUE(sections.Has("room"));
    ASSERT_TRUE(sections.Has("rooms"));

    w.GoTo(2);
    // GoTo walks one room at a time, 0 to 1 to 2, which is why the previous room is 1.
    EXPECT_NE(Dump(sections, "room").find("number=2\nprevious=1\n"), std::string::npos)
        << Dump(sections, "room");
    const std::string rooms = Dump(sections, "rooms");
    EXPECT_NE(rooms.find("list//number=6\nlist//viewActive=false\n"), std::string::npos) << rooms;
    EXPECT_NE(rooms.find("list//number=2\nlist//viewActive=true\n"), std::string::npos) << rooms;

    engine::Destroy(&dump.gameObject());
    w.t.StepFrames(1);
    EXPECT_FALSE(sections.Has("room"));
    EXPECT_FALSE(sections.Has("rooms"));
    // The registry is declared after the world and so is destroyed before it. Clearing the entry
    // keeps the context from holding a dangling pointer during teardown.
    w.t.context().Provide<engine::StateSections>(nullptr);
}

}  // namespace
