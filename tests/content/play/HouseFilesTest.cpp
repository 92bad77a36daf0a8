/*
 * Reads the built-in house from a copy held in memory, first as it is and then with one thing
 * broken at a time. Each case edits or cuts a file in that copy, the house reader gets it through
 * a file source, and the errors it collects are searched for the expected text. A message names
 * the file, the JSON path of the faulty value and the reason, so these strings pin down both the
 * checks and the wording. Many edits address the kitchen's entries by index, so they depend on the
 * order of things and parts in that file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentData.h"
#include "content/play/HouseFiles.h"

namespace {

using content::house::FileSource;
using content::house::HousePlan;
using Json = nlohmann::ordered_json;

// The built-in files, open to changes.
struct Files {
    // Keyed by the path inside the data folder, which is also how the house file refers to its
    // rooms.
    std::map<std::string, std::string> text;
    Files() {
        for (const auto& f : content::data::Files()) text[std::string(f.path)] = std::string(f.text);
    }
    // Takes the file through JSON and back, so the change is made on a parsed value and the result
    // is valid JSON again. A path that is not in the map throws from `at`, so a misspelt file name
    // cannot pass as an edit.
    void Edit(const std::string& path, const std::function<void(Json&)>& change) {
        Json j = Json::parse(text.at(path));
        change(j);
        text[path] = j.dump(1);
    }
    // The returned function reads this object's map each time it is called, so the object has to
    // outlive it. `Read` uses it up within its own call.
    FileSource Source() const {
        return [this](const std::string& path, std::string& out) {
            const auto it = text.find(path);
            if (it == text.end()) {
                // On failure `out` carries the reason instead of the text. The reader puts it
                // after the file name, giving "'rooms/Attic.json' is missing".
                out = "is missing";
                return false;
            }
            out = it->second;
            return true;
        };
    }
    // Returns the errors, since most cases look at nothing else; the plan is handed over only if a
    // place for it is given.
    std::vector<std::string> Read(HousePlan* plan = nullptr) const {
        std::vector<std::string> errors;
        HousePlan house = content::house::ReadHouse(Source(), errors);
        if (plan) *plan = std::move(house);
        return errors;
    }
};

TEST(HouseFiles, TheBuiltInHouseReadsCleanlyWithItsRoomsAndTraits) {
    HousePlan house;
    const std::vector<std::string> errors = Files().Read(&house);
    // The message is evaluated only when the check fails, so `front()` is not reached on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(house.rooms.size(), 7u);
    EXPECT_EQ(house.rooms[0].name, "FrontYard");
    EXPECT_TRUE(house.rooms[0].shell.yard);
    // Traits are checked on single rooms by their place in the house file: theatre and a dimmer
    // light on room 3, which also has no glow.
    EXPECT_TRUE(house.rooms[3].theatre);
    EXPECT_FLOAT_EQ(house.rooms[3].light, 0.85f);
    for (int glowing : {1, 2, 4}) EXPECT_TRUE(house.rooms[static_cast<size_t>(glowing)].glow) << glowing;
    EXPECT_FALSE(house.rooms[3].glow);
}

TEST(HouseFiles, EachBrokenFileIsRefusedWithItsFileJsonPathAndReason) {
    const std::string kitchen = "rooms/Kitchen.json";
    struct Case {
        const char* what;
        std::function<void(Files&)> breakIt;
        std::string expected;
    };
    const Case cases[] = {
        {"unknown component",
         [&](Files& f) {
             // The message also lists the known components. The expected text stops after the
             // first of them, so adding a component does not break the case.
             f.Edit(kitchen, [](Json& j) { j["things"][0]["components"]["Flying"] = Json::object(); });
         },
         "rooms/Kitchen.json: /things/0/components/Flying: unknown component 'Flying' (known: Interactable,"},
        {"unknown field",
         [&](Files& f) {
             f.Edit(kitchen,
                    [](Json& j) { j["things"][0]["components"]["InteractableStorable"]["Colour"] = 1; });
         },
         "rooms/Kitchen.json: /things/0/components/InteractableStorable/Colour: unknown field 'Colour' of "
         "InteractableStorable (settable: Size)"},
        {"run-time state is no setting",
         [&](Files& f) {
             // `IsStored` gets the same answer as a misspelt field: only settable fields are
             // accepted from a file.
             f.Edit(kitchen,
                    [](Json& j) { j["things"][0]["components"]["InteractableStorable"]["IsStored"] = true; });
         },
         "/things/0/components/InteractableStorable/IsStored: unknown field 'IsStored'"},
        {"unknown part key",
         [&](Files& f) { f.Edit(kitchen, [](Json& j) { j["parts"][0]["colour"] = "pink"; }); },
         "rooms/Kitchen.json: /parts/0/colour: unknown field 'colour'"},
        {"wrong type",
         [&](Files& f) { f.Edit(kitchen, [](Json& j) { j["parts"][0]["at"] = "by the wall"; }); },
         "rooms/Kitchen.json: /parts/0/at: expected three numbers [x, y, z]"},
        {"wrong type of a field",
         [&](Files& f) {
             f.Edit(kitchen, [](Json& j) {
                 // A number is not taken as a truth value: 1 is refused where true or false
                 // belongs.
                 j["things"][0]["components"]["InteractableDragAndDrop"]
                  ["BackToStartingPositionWhenReleased"] = 1;
             });
         },
         "/things/0/components/InteractableDragAndDrop/BackToStartingPositionWhenReleased: "
         "'BackToStartingPositionWhenReleased' takes true or false"},
        {"unknown choice",
         [&](Files& f) {
             f.Edit(kitchen, [](Json& j) {
                 j["things"][0]["components"]["Interactable"]["InteractableType"] = "DRAGON";
             });
         },
         "/things/0/components/Interactable/InteractableType: 'InteractableType' has no choice 'DRAGON'"},
        {"number out of range",
         [&](Files& f) { f.Edit(kitchen, [](Json& j) { j["things"][0]["mass"] = 1000; }); },
         "rooms/Kitchen.json: /things/0/mass: 1000 is outside 0.01 to 100"},
        {"layer out of range",
         [&](Files& f) { f.Edit(kitchen, [](Json& j) { j["parts"][0]["children"][1]["layer"] = 40; }); },
         "rooms/Kitchen.json: /parts/0/children/1/layer: 40 is outside 0 to 31"},
        {"duplicate name",
         [&](Files& f) {
             f.Edit(kitchen, [](Json& j) {
                 Json copy = j["things"][0];
                 // The copied thing takes the name of a part, so this shows that things and parts
                 // share one set of names. The index is left out of the expected text because it
                 // depends on how many things the kitchen has.
                 copy["name"] = j["parts"][0]["name"];
                 j["things"].push_back(copy);
             });
         },
         "/name: duplicate name 'Cooker'"},
        {"duplicate sibling part",
         [&](Files& f) {
             f.Edit(kitchen,
                    [](Json& j) { j["parts"][0]["children"].push_back(j["parts"][0]["children"][0]); });
         },
         "rooms/Kitchen.json: /parts/0/children/"},
        {"missing parent",
         [&](Files& f) {
             // The parent is given as a path of part names and has to exist in the same room.
             f.Edit(kitchen, [](Json& j) { j["things"][0]["parent"] = "KitchenTable/Drawer"; });
         },
         "rooms/Kitchen.json: /things/0/parent: no part 'KitchenTable/Drawer' in this room"},
        {"truncated JSON", [&](Files& f) { f.text[kitchen].resize(f.text[kitchen].size() / 2); },
         "rooms/Kitchen.json: /: not valid JSON at line "},
        {"a room file that is not there",
         [&](Files& f) { f.Edit("house.json", [](Json& j) { j["rooms"][1]["file"] = "rooms/Attic.json"; }); },
         "house.json: /rooms/1/file: 'rooms/Attic.json' is missing"},
        {"a room file outside the folder",
         [&](Files& f) { f.Edit("house.json", [](Json& j) { j["rooms"][1]["file"] = "../secrets.json"; }); },
         "house.json: /rooms/1/file: '../secrets.json' must be a path inside the data folder"},
        {"a colour off the palette",
         [&](Files& f) { f.Edit(kitchen, [](Json& j) { j["shell"]["wall"] = "tartan"; }); },
         "rooms/Kitchen.json: /shell/wall: 'tartan' is no palette colour"},
        {"an unknown mesh",
         [&](Files& f) {
             f.Edit(kitchen, [](Json& j) { j["parts"][0]["children"][0]["mesh"][0] = "teapot"; });
         },
         "rooms/Kitchen.json: /parts/0/children/0/mesh/0: unknown mesh 'teapot'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh built-in files, so one breakage cannot leak into the next.
        Files files;
        c.breakIt(files);
        const std::vector<std::string> errors = files.Read();
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // Any error may hold the expected text, since one breakage can lead to several messages. A
        // failure prints only the first.
        for (const std::string& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected '" << c.expected << "', got '" << errors.front() << "'";
    }
}

}  // namespace
