/*
 * Checks how the text of an automation script becomes a list of commands, without running any of
 * them. One script covers the accepted forms, a table covers the refused ones, and a last case
 * covers a file that cannot be opened. Durations come out as whole frames at 60 a second, and an
 * error carries the script's name and line.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

using namespace app;

namespace {

TEST(Script, ReadsCommandsSkippingCommentsAndBlankLines) {
    // The text mixes in a carriage return, a trailing comment and a last line without a newline,
    // none of which may end up in a command.
    const auto r = ParseScript(
        "# a comment\n"
        "wait 0.5\n"
        "\n"
        "frames 3   # trailing comment\r\n"
        "tap 100,200\n"
        "press 1 @Room4/Bed+-5,10\n"
        "move 1 10.5,20 0.25\n"
        "release 1\n"
        "drag @Ball 300,40\n"
        "drag 1,2 3,4 0\n"
        "back\n"
        "screenshot start\n"
        "dump after-tap.json",
        "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& c = r.script.commands;
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].target.point, (engine::Vector2{100, 200}));
    EXPECT_EQ(c[3].pointer, 1);
    EXPECT_TRUE(c[3].target.byPath);
    EXPECT_EQ(c[3].target.path, "Room4/Bed");
    // The plus sign starts the offset and each number keeps its own sign, so `+-5,10` is 5 to the
    // left and 10 up.
    EXPECT_EQ(c[3].target.offset, (engine::Vector2{-5, 10}));
    EXPECT_EQ(c[4].frames, 15);
    EXPECT_EQ(c[6].frames, 30) << "drags last half a second unless told";
    EXPECT_EQ(c[6].target2.point, (engine::Vector2{300, 40}));
    EXPECT_EQ(c[7].frames, 1) << "at least one step";
    EXPECT_EQ(c[8].verb, ScriptVerb::Back);
    EXPECT_EQ(c[10].name, "after-tap.json");
}

TEST(Script, AMistakeNamesItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "s.txt:2: unknown command 'jump'"},
        {"\n\ntap", "s.txt:3: wrong arguments"},
        {"tap 1,2 3,4", "s.txt:1: wrong arguments"},
        {"tap 12", "s.txt:1: bad target '12'"},
        {"tap @", "s.txt:1: bad target"},
        {"tap @Room//Bed", "s.txt:1: bad target"},
        {"tap @Bed+3", "s.txt:1: bad target"},
        {"tap nan,3", "s.txt:1: bad target"},
        {"wait -1", "s.txt:1: bad duration"},
        {"wait 1e9", "s.txt:1: bad duration"},
        {"wait 100000", "s.txt:1: bad duration"},
        {"frames 1.5", "s.txt:1: bad frame count"},
        {"press 10 1,1", "s.txt:1: bad pointer id '10'"},
        {"release x", "s.txt:1: bad pointer id"},
        {"screenshot ../../etc/x", "s.txt:1: bad name"},
        {"dump .hidden", "s.txt:1: bad name"},
        {"dump a/b", "s.txt:1: bad name"},
        {"Tap 1,1", "s.txt:1: unknown command 'Tap'"},
    };
    for (const Case& c : cases) {
        const auto r = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(r.ok()) << c.text;
        // Only the start of the message is compared, so an entry may leave out its tail.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
        // One mistake discards the whole script: in the first case the valid `wait 1` before it is
        // dropped too.
        EXPECT_TRUE(r.script.commands.empty());
    }
}

TEST(Script, MissingFileIsAnError) {
    const auto r = LoadScript("/nonexistent/script.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot open"), std::string::npos);
}

}  // namespace
