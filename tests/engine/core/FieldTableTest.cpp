/*
 * Checks a table that describes a component's fields by name, type, range and use. Settings
 * declares such a table, Set uses it to check and store values, and ExportState uses it to write
 * the state into a StateWriter. The two uses are separate: a field may be settable, dumped or
 * both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/runtime/TestSupport.h"

namespace {

using engine::FieldValue;
using engine::Vector3;

enum class Size { SMALL, BIG };

// Has one field for each kind the table offers, plus a second integer that is dumped but cannot be
// set.
class Settings : public engine::Component {
public:
    bool Flag = false;
    int Count = 1;
    float Speed = 1.f;
    Vector3 Offset{0.f};
    Size Kind = Size::SMALL;
    int ticks = 7;

    // Built on the first call and then shared by all Settings objects, which works because it
    // holds member pointers rather than addresses in one object. The order of the entries is the
    // order of the dump and of SettableNames.
    static const engine::FieldTable& Table() {
        static const engine::FieldTableOf<Settings> table =
            engine::FieldTableOf<Settings>()
                .Bool("Flag", &Settings::Flag)
                .Int("Count", &Settings::Count, 0, 9)
                .Float("Speed", &Settings::Speed, 0.f, 2.f, engine::kFileField)
                .Vector("Offset", &Settings::Offset)
                .Choice("Kind", &Settings::Kind, {"SMALL", "BIG"}, engine::kFileAndDump, true)
                .Int("ticks", &Settings::ticks, 0, 100, engine::kDumpField);
        return table;
    }
    // Links the component to its table, which is how ExportState finds the fields.
    const engine::FieldTable* fieldTable() const override { return &Table(); }
};

// Collects what a component writes, one "name=value" line per field.
class Lines : public engine::StateWriter {
public:
    std::string text;
    void Field(std::string_view n, bool v) override { Add(n, v ? "true" : "false"); }
    void Field(std::string_view n, int v) override { Add(n, std::to_string(v)); }
    void Field(std::string_view n, double v) override { Add(n, std::to_string(v)); }
    void Field(std::string_view n, std::string_view v) override { Add(n, std::string(v)); }
    // Keeps x alone, which is enough to show that the vector was written.
    void Field(std::string_view n, const Vector3& v) override { Add(n, std::to_string(v.x)); }
    // Groups leave no trace in the text, so the tests see just the fields.
    void Begin(std::string_view, bool) override {}
    void End() override {}

private:
    void Add(std::string_view n, const std::string& v) { text += std::string(n) + "=" + v + ";"; }
};

TEST(FieldTable, SetsCheckedValuesAndRefusesTheRestUnchanged) {
    engine::test::TestEngine t;
    auto& s = t.Create("Thing").AddComponent<Settings>();
    const auto& table = Settings::Table();
    struct Case {
        const char* field;
        FieldValue value;
        const char* error;  // "" when taken
    };
    // Numbers arrive as doubles even for integer fields, so 9.0 is taken and 2.5 is not. The range
    // includes its ends: 9 passes, 10 fails.
    const Case cases[] = {
        {"Flag", FieldValue(true), ""},
        {"Flag", FieldValue(1.0), "'Flag' takes true or false"},
        {"Count", FieldValue(9.0), ""},
        {"Count", FieldValue(10.0), "'Count' is 10, outside 0 to 9"},
        {"Count", FieldValue(2.5), "'Count' takes a whole number"},
        {"Speed", FieldValue(std::string("fast")), "'Speed' takes a number"},
        {"Speed", FieldValue(-0.5), "'Speed' is -0.5, outside 0 to 2"},
        {"Offset", FieldValue(Vector3(1.f, 2.f, 3.f)), ""},
        {"Offset", FieldValue(2.0), "'Offset' takes three numbers [x, y, z]"},
        {"Kind", FieldValue(std::string("BIG")), ""},
        {"Kind", FieldValue(std::string("HUGE")), "'Kind' has no choice 'HUGE' (SMALL, BIG)"},
        {"ticks", FieldValue(3.0), "'ticks' is run-time state, not a setting"},
    };
    // The cases share one component, so a refused value follows an accepted one: Count must still
    // be 9 after 10 and 2.5 were turned down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Find gives null for an unknown name, so each case must use a field that is in the table.
        EXPECT_EQ(table.Set(s, *table.Find(c.field), c.value), c.error);
    }
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(s.Count, 9);
    // Still the default, since both values tried on Speed were refused.
    EXPECT_EQ(s.Speed, 1.f);
    EXPECT_EQ(s.Offset, Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(s.Kind, Size::BIG);
    EXPECT_EQ(s.ticks, 7);
    EXPECT_EQ(table.Find("Nothing"), nullptr);
    EXPECT_EQ(table.SettableNames(), "Flag, Count, Speed, Offset, Kind");
}

TEST(FieldTable, TheDumpWritesOnlyDumpFieldsInTableOrder) {
    engine::test::TestEngine t;
    auto& s = t.Create("Thing").AddComponent<Settings>();
    s.Kind = Size::BIG;
    Lines out;
    s.ExportState(out);
    // Speed is missing because it is marked for files, while ticks appears although it cannot be
    // set.
    EXPECT_EQ(out.text, "Flag=false;Count=1;Offset=0.000000;Kind=BIG;ticks=7;");
}

}  // namespace
