/*
 * Reads a house and its rooms from JSON into plans and keeps the plan in use. A file source
 * fetches text by path, Parse turns it into JSON, and the Read functions walk down from rooms to
 * parts, things, components and fields. A fault seldom ends the walk: it is written with file,
 * path and reason to one shared list, so a single run can report many. A content folder replaces
 * the current house only if that list stays empty, while the built-in house is read on first need
 * and used even when errors were logged.
 */
#include "content/play/HouseFiles.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/ContentData.h"
#include "content/play/HouseBuilder.h"
#include "engine/core/Log.h"
#include "game/interaction/SceneFileComponents.h"

namespace content::house {

namespace {

using Json = nlohmann::ordered_json;
using engine::Vector3;

// The makers of engine::Primitives by the names files use, with their least and most arguments.
struct MeshKind {
    const char* name;
    // Both limits are allowed, and the kind itself is not counted.
    size_t least, most;
};
constexpr MeshKind kMeshKinds[] = {{"box", 3, 3},     {"roundedBox", 3, 5}, {"sphere", 1, 3},
                                   {"capsule", 2, 4}, {"cylinder", 2, 3},   {"cone", 2, 3},
                                   {"torus", 2, 4},   {"plane", 2, 3},      {"quad", 2, 2}};

// The order is part of the meaning: ReadThing casts an index in this list to props::Shape, so
// "ball" becomes value 1. Adding or moving a name means keeping the enum in step.
constexpr const char* kShapes[] = {"box", "ball", "cylinder", "cone", "capsule", "ring"};

// Checked access to JSON fields that writes faults down and goes on. The getters share one
// contract: an absent optional field returns true and leaves `out` at its default; a bad one is
// reported, returns false and leaves `out` alone too. The error list is held by reference and
// shared between the readers of several files, so it must outlive them.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    const std::string& file() const { return file_; }

    // An empty path stands for the whole document and is shown as "/". A third part without a name
    // comes out as "room.json: /parts/2/name: missing".
    void Fail(const std::string& path, const std::string& why) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + why);
    }

    /// Refuses the keys of `o` that are not in `allowed`; false when `o` is no object.
    bool Keys(const Json& o, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!o.is_object()) {
            Fail(path, "expected an object");
            return false;
        }
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) {
                std::string all;
                for (const char* a : allowed) all += (all.empty() ? "" : ", ") + std::string(a);
                Fail(path + "/" + key, "unknown field '" + key + "' (known: " + all + ")");
            }
        }
        // Unknown keys have been reported by now but still give true, so the caller reads the
        // known fields and their faults show up in the same run.
        return true;
    }

    bool Text(const Json& o, const std::string& path, const char* key, std::string& out, bool required) {
        // The library's const operator[] requires the key to exist, so contains has to come first,
        // here and in the other getters.
        if (!o.contains(key)) {
            if (required) Fail(path + "/" + key, "missing");
            return !required;
        }
        // Refusing an empty text lets callers take an empty name to mean that it was missing or
        // bad.
        if (!o[key].is_string() || o[key].get<std::string>().empty()) {
            Fail(path + "/" + key, "expected a text");
            return false;
        }
        out = o[key].get<std::string>();
        return true;
    }

    bool Bool(const Json& o, const std::string& path, const char* key, bool& out) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) {
            Fail(path + "/" + key, "expected true or false");
            return false;
        }
        out = o[key].get<bool>();
        return true;
    }

    bool Number(const Json& o, const std::string& path, const char* key, float& out, float least,
                float most) {
        if (!o.contains(key)) return true;
        return NumberValue(o[key], path + "/" + key, out, least, most);
    }

    // Apart from Number so that array elements, which have no key, get the same check; ReadMesh
    // uses it for its numbers.
    bool NumberValue(const Json& v, const std::string& path, float& out, float least, float most) {
        if (!v.is_number()) {
            Fail(path, "expected a number");
            return false;
        }
        const double d = v.get<double>();
        // Both limits are allowed. Asking for "not inside" rather than "outside" also refuses a
        // NaN, since its comparisons are false.
        if (!(d >= least && d <= most)) {
            std::ostringstream s;
            s << d << " is outside " << least << " to " << most;
            Fail(path, s.str());
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Int(const Json& o, const std::string& path, const char* key, int& out, int least, int most) {
        if (!o.contains(key)) return true;
        // The parser stores 3.0 as a floating number, so it is refused here although its value is
        // whole.
        if (!o[key].is_number_integer()) {
            Fail(path + "/" + key, "expected a whole number");
            return false;
        }
        // Compared as long long before the cast, so 4294967297 is refused instead of turning into
        // 1 as an int.
        const auto v = o[key].get<long long>();
        if (v < least || v > most) {
            Fail(path + "/" + key,
                 std::to_string(v) + " is outside " + std::to_string(least) + " to " + std::to_string(most));
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    bool Vector(const Json& o, const std::string& path, const char* key, Vector3& out) {
        if (!o.contains(key)) return true;
        return VectorValue(o[key], path + "/" + key, out);
    }

    bool VectorValue(const Json& v, const std::string& path, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(path, "expected three numbers [x, y, z]");
            return false;
        }
        // Collected in a local first, so `out` changes as a whole or not at all.
        Vector3 r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || std::abs(r.x) > 1e4f ||
            std::abs(r.y) > 1e4f || std::abs(r.z) > 1e4f) {
            Fail(path, "numbers outside -10000 to 10000");
            return false;
        }
        out = r;
        return true;
    }

    // A palette name, "#RRGGBB" or "#RRGGBBAA".
    bool Colour(const Json& o, const std::string& path, const char* key, engine::Color& out, bool required) {
        if (!o.contains(key)) {
            if (required) Fail(path + "/" + key, "missing");
            return !required;
        }
        const std::string where = path + "/" + key;
        if (!o[key].is_string()) {
            Fail(where, "expected a palette name or #RRGGBB");
            return false;
        }
        const std::string text = o[key].get<std::string>();
        // Names are tried before hex and must match in upper and lower case. A palette colour
        // brings its own alpha along, such as 0.75 for water.
        if (const engine::Color* c = palette::ByName(text)) {
            out = *c;
            return true;
        }
        // The whole text is checked before `byte` runs, because std::stoi throws when it finds no
        // digit and stops silently at a wrong one: "1G" would be read as 1.
        const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            Fail(where, "'" + text +
                            "' is no palette colour (cream, butter, peach, coral, pink, lilac, sky, mint, "
                            "leaf, wood, darkWood, ink, white, the walls' creamWall... or #RRGGBB)");
            return false;
        }
        // Turns two hex digits into 0 to 1: "7A" is 122, about 0.478. "#FF7A6B" is read at 1, 3
        // and 5 and gets alpha 1; with nine characters the pair at 7 is the alpha.
        const auto byte = [&](size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.f;
        };
        out = engine::Color(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.f);
        return true;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// Sibling names must differ, so that every path is unique.
bool Unique(Reader& r, std::set<std::string>& names, const std::string& name, const std::string& path) {
    // When the name is already there, insert changes nothing and `second` is false. Callers keep
    // the duplicate in the plan and rely on the recorded error.
    if (names.insert(name).second) return true;
    r.Fail(path + "/name", "duplicate name '" + name + "'");
    return false;
}

// Reads ["cylinder", 0.5, 2] as the kind "cylinder" with the arguments 0.5 and 2. It returns at
// the first fault, so `out` may then hold a kind whose arguments are missing or cut short.
void ReadMesh(Reader& r, const Json& v, const std::string& path, MeshPlan& out) {
    if (!v.is_array() || v.empty() || !v[0].is_string()) {
        r.Fail(path,
               "expected [kind, numbers...], kind one of box, roundedBox, sphere, capsule, cylinder, cone, "
               "torus, plane, quad");
        return;
    }
    out.kind = v[0].get<std::string>();
    const MeshKind* kind = nullptr;
    for (const MeshKind& k : kMeshKinds)
        if (out.kind == k.name) kind = &k;
    if (!kind) {
        r.Fail(path + "/0", "unknown mesh '" + out.kind + "'");
        return;
    }
    // Index 0 holds the kind, so an array of five carries four numbers.
    const size_t count = v.size() - 1;
    if (count < kind->least || count > kind->most) {
        r.Fail(path, "'" + out.kind + "' takes " + std::to_string(kind->least) + " to " +
                         std::to_string(kind->most) + " numbers");
        return;
    }
    out.args.clear();
    for (size_t i = 1; i < v.size(); ++i) {
        float a = 0.f;
        // The path uses the index in the array, so a fault in the first number is reported at
        // /mesh/1.
        if (!r.NumberValue(v[i], path + "/" + std::to_string(i), a, 0.f, 1000.f)) return;
        out.args.push_back(a);
    }
}

// Declared ahead because ReadParts and ReadPart call each other, one level of children at a time.
void ReadPart(Reader& r, const Json& o, const std::string& path, PartPlan& out);
void ReadComponents(Reader& r, const Json& o, const std::string& path, std::vector<ComponentPlan>& out);

void ReadParts(Reader& r, const Json& list, const std::string& path, std::vector<PartPlan>& out) {
    if (!list.is_array()) {
        r.Fail(path, "expected a list of parts");
        return;
    }
    // One set for each list: names must differ among siblings, but the same name may come back
    // under another parent.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        PartPlan part;
        ReadPart(r, list[i], at, part);
        if (!part.name.empty()) Unique(r, names, part.name, at);
        // A part with faults is kept as well, so a thing that names it as its parent can still
        // find it.
        out.push_back(std::move(part));
    }
}

void ReadPart(Reader& r, const Json& o, const std::string& path, PartPlan& out) {
    if (!r.Keys(o, path,
                {"name", "mesh", "color", "lit", "at", "euler", "scale", "layer", "tag", "active",
                 "colliders", "components", "children"}))
        return;
    r.Text(o, path, "name", out.name, true);
    if (o.contains("mesh")) {
        out.drawn = true;
        ReadMesh(r, o["mesh"], path + "/mesh", out.mesh);
        // With a mesh the colour is required. The branch below refuses a colour that no mesh would
        // show.
        r.Colour(o, path, "color", out.color, true);
    } else if (o.contains("color")) {
        r.Fail(path + "/color", "a colour without a mesh");
    }
    r.Bool(o, path, "lit", out.lit);
    r.Vector(o, path, "at", out.at);
    r.Vector(o, path, "euler", out.euler);
    r.Vector(o, path, "scale", out.scale);
    r.Int(o, path, "layer", out.layer, 0, 31);
    r.Text(o, path, "tag", out.tag, false);
    r.Bool(o, path, "active", out.active);
    if (o.contains("colliders")) {
        const Json& list = o["colliders"];
        if (!list.is_array()) r.Fail(path + "/colliders", "expected a list of boxes");
        // Fail does not leave the function, so the loop has to ask again whether this is a list.
        for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const std::string at = path + "/colliders/" + std::to_string(i);
            ColliderPlan c;
            if (!r.Keys(list[i], at, {"size", "center", "trigger"})) continue;
            r.Vector(list[i], at, "size", c.size);
            r.Vector(list[i], at, "center", c.center);
            r.Bool(list[i], at, "trigger", c.trigger);
            out.colliders.push_back(c);
        }
    }
    if (o.contains("components")) ReadComponents(r, o["components"], path + "/components", out.components);
    // The path grows with the nesting, as in /parts/0/children/1, so an error leads straight to
    // the part.
    if (o.contains("children")) ReadParts(r, o["children"], path + "/children", out.children);
}

// Picks the field value by JSON type alone. Whole numbers become double too, and a list of exactly
// three numbers becomes a Vector3; whether that suits the field is left to FieldTable::Check.
engine::FieldValue ValueOf(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return std::string("\x01");  // matches no field: refused as the wrong type
}

// Reads an object of component names, each with an object of fields. An unknown component is left
// out whole, a bad field only by itself. The plans point at entries of the SceneFileComponents
// table and do not own them, so the table must outlive the plans.
void ReadComponents(Reader& r, const Json& o, const std::string& path, std::vector<ComponentPlan>& out) {
    if (!o.is_object()) {
        r.Fail(path, "expected an object of component names");
        return;
    }
    const engine::ComponentTypes& types = game::SceneFileComponents();
    // ordered_json keeps the order of the file, so components and their fields are planned in the
    // order they were written.
    for (const auto& [name, fields] : o.items()) {
        const std::string at = path + "/" + name;
        ComponentPlan plan;
        plan.type = types.Find(name);
        if (!plan.type) {
            std::string all;
            for (const auto& t : types.types()) all += (all.empty() ? "" : ", ") + t.name;
            r.Fail(at, "unknown component '" + name + "' (known: " + all + ")");
            continue;
        }
        if (!fields.is_object()) {
            r.Fail(at, "expected an object of fields");
            continue;
        }
        for (const auto& [fieldName, value] : fields.items()) {
            const engine::FieldInfo* field = plan.type->fields->Find(fieldName);
            // A field that exists but cannot be set is refused like an unknown one, and the
            // message lists the settable names.
            if (!field || !field->settable()) {
                r.Fail(at + "/" + fieldName, "unknown field '" + fieldName + "' of " + name +
                                                 " (settable: " + plan.type->fields->SettableNames() + ")");
                continue;
            }
            engine::FieldValue v = ValueOf(value);
            // Check answers with a reason, or with an empty text when the value fits.
            if (const std::string why = engine::FieldTable::Check(*field, v); !why.empty()) {
                r.Fail(at + "/" + fieldName, why);
                continue;
            }
            plan.fields.push_back({field, std::move(v)});
        }
        out.push_back(std::move(plan));
    }
}

// Serves both a room's own things and the members of a pile. `inPile` changes one point: a member
// may give neither place nor parent.
void ReadThing(Reader& r, const Json& o, const std::string& path, ThingPlan& out, bool inPile) {
    if (!r.Keys(o, path,
                {"name", "parent", "shape", "color", "at", "size", "mass", "floating", "components", "view"}))
        return;
    props::PlaythingPlan& p = out.plan;
    r.Text(o, path, "name", p.name, true);
    // Both keys are in the allowed list above, so a pile member gets these reasons and not
    // "unknown field".
    if (inPile && o.contains("at")) r.Fail(path + "/at", "a pile places its members");
    if (inPile && o.contains("parent")) r.Fail(path + "/parent", "a pile holds its members");
    r.Text(o, path, "parent", out.parent, false);
    // Stays "box" when the shape is absent, and also when it is no text, which Text has then
    // reported.
    std::string shape = "box";
    r.Text(o, path, "shape", shape, false);
    bool known = false;
    for (size_t i = 0; i < std::size(kShapes); ++i)
        if (shape == kShapes[i]) {
            p.shape = static_cast<props::Shape>(i);
            known = true;
        }
    if (!known)
        r.Fail(path + "/shape", "unknown shape '" + shape + "' (box, ball, cylinder, cone, capsule, ring)");
    r.Colour(o, path, "color", p.color, true);
    r.Vector(o, path, "at", p.at);
    // Vector accepts an absent field, so a missing size has to be caught here.
    if (!o.contains("size")) r.Fail(path + "/size", "missing");
    r.Vector(o, path, "size", p.size);
    // Height has a lower limit of its own for flat things: 1 by 0.02 by 1 passes, 0.02 by 1 by 1
    // does not. If no size could be read, this tests the plan's default.
    if (p.size.x < 0.05f || p.size.y < 0.01f || p.size.z < 0.05f || p.size.x > 5.f || p.size.y > 5.f ||
        p.size.z > 5.f)
        r.Fail(path + "/size", "outside 0.05 to 5 (0.01 in height)");
    r.Number(o, path, "mass", p.mass, 0.01f, 100.f);
    r.Bool(o, path, "floating", p.floating);
    if (o.contains("components")) ReadComponents(r, o["components"], path + "/components", out.components);
    if (o.contains("view")) ReadParts(r, o["view"], path + "/view", out.view);
}

// Whether `path` ("Cupboard/Shelf") names a part of the tree.
bool HasPart(const std::vector<PartPlan>& parts, const std::string& path) {
    // For "Cupboard/Shelf" the head is "Cupboard", and the search goes on among its children with
    // "Shelf". Without a slash, substr takes the whole path as the head.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // The first part with a matching name decides and later siblings are not tried, which is
    // enough because sibling names must differ.
    for (const PartPlan& p : parts)
        if (p.name == head) return slash == std::string::npos || HasPart(p.children, path.substr(slash + 1));
    return false;
}

// Parts have to be read before things and piles, because parents are looked up in them and their
// names are already taken in the room.
void ReadRoom(Reader& r, const Json& o, RoomPlan& room) {
    if (!r.Keys(o, "", {"name", "shell", "parts", "things", "piles"})) return;
    r.Text(o, "", "name", room.name, true);
    if (!o.contains("shell")) {
        r.Fail("/shell", "missing");
    } else {
        const Json& s = o["shell"];
        // The key "yard" decides which kind of shell this is. A shell that is no object falls
        // through to the other branch, where Keys reports it.
        if (s.is_object() && s.contains("yard")) {
            room.shell.yard = true;
            if (r.Keys(s, "/shell", {"yard"}) && r.Keys(s["yard"], "/shell/yard", {"gate", "facade"})) {
                // In BuildYardShell a gate of 0 means a closed fence, and one of 8 still leaves
                // 0.55 of rail on either side.
                r.Number(s["yard"], "/shell/yard", "gate", room.shell.gate, 0.f, 8.f);
                r.Int(s["yard"], "/shell/yard", "facade", room.shell.facade, -1, 1);
            }
        } else if (r.Keys(s, "/shell", {"floor", "wall", "trim"})) {
            r.Colour(s, "/shell", "floor", room.shell.floor, true);
            r.Colour(s, "/shell", "wall", room.shell.wall, true);
            r.Colour(s, "/shell", "trim", room.shell.trim, true);
        }
    }
    if (o.contains("parts")) ReadParts(r, o["parts"], "/parts", room.parts);
    // Things and piles share the room's view with its parts: one name each.
    std::set<std::string> names;
    // Inserted without Unique, since ReadParts has already reported duplicates among the parts.
    for (const PartPlan& p : room.parts) names.insert(p.name);
    if (o.contains("things")) {
        const Json& list = o["things"];
        if (!list.is_array()) r.Fail("/things", "expected a list of things");
        for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const std::string at = "/things/" + std::to_string(i);
            ThingPlan thing;
            ReadThing(r, list[i], at, thing, false);
            // A thing with a parent hangs under that part, so its name does not compete with those
            // at the top of the room.
            if (!thing.parent.empty() && !HasPart(room.parts, thing.parent))
                r.Fail(at + "/parent", "no part '" + thing.parent + "' in this room");
            else if (!thing.plan.name.empty() && thing.parent.empty())
                Unique(r, names, thing.plan.name, at);
            room.things.push_back(std::move(thing));
        }
    }
    if (o.contains("piles")) {
        const Json& list = o["piles"];
        if (!list.is_array()) r.Fail("/piles", "expected a list of piles");
        for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const std::string at = "/piles/" + std::to_string(i);
            const Json& p = list[i];
            PilePlan pile;
            if (!r.Keys(p, at, {"name", "at", "separation", "members"})) continue;
            r.Text(p, at, "name", pile.name, true);
            if (!pile.name.empty()) Unique(r, names, pile.name, at);
            r.Vector(p, at, "at", pile.at);
            r.Number(p, at, "separation", pile.separation, 0.f, 3.f);
            if (!p.contains("members") || !p["members"].is_array() || p["members"].empty()) {
                r.Fail(at + "/members", "expected a list of one thing or more");
            } else {
                // Members are compared within their own pile, so two piles may both hold a "Ball".
                std::set<std::string> memberNames;
                for (size_t k = 0; k < p["members"].size(); ++k) {
                    const std::string m = at + "/members/" + std::to_string(k);
                    ThingPlan member;
                    ReadThing(r, p["members"][k], m, member, true);
                    if (!member.plan.name.empty()) Unique(r, memberNames, member.plan.name, m);
                    pile.members.push_back(std::move(member));
                }
            }
            room.piles.push_back(std::move(pile));
        }
    }
}

// An empty result means that the fault has been reported already; callers just stop or move on.
std::optional<Json> Parse(Reader& r, const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Where it broke, as a line and column a person can find.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string why = e.what();
        // Drops the library's own prefix and keeps the message from "syntax error" on, or all of
        // it when those words are absent.
        if (const size_t cut = why.find("syntax error"); cut != std::string::npos) why = why.substr(cut);
        r.Fail("", "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + why);
        return std::nullopt;
    }
}

// Judges the path by its parts and does not look at the disk: "rooms/attic.json" passes,
// "rooms/../attic.json" is refused for its middle part, and a name such as "a..json" passes
// because it is not ".." itself.
bool SafeRelativePath(const std::string& path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// A file source returns true with the content in `text`, or false with the reason there; ReadHouse
// puts that reason in its error.
FileSource BuiltInFiles() {
    return [](const std::string& path, std::string& text) {
        for (const data::DataFile& f : data::Files())
            if (f.path == path) {
                text = std::string(f.text);
                return true;
            }
        text = "not among the built-in files";
        return false;
    };
}

// The returned function owns the folder name and opens the file anew at each call, so edited files
// are seen the next time the house is read.
FileSource FolderFiles(std::string folder) {
    return [folder = std::move(folder)](const std::string& path, std::string& text) {
        // Binary mode leaves line endings as they are, so the byte positions Parse works with are
        // those of the file.
        std::ifstream in(std::filesystem::path(folder) / path, std::ios::binary);
        if (!in) {
            text = "cannot be read in " + folder;
            return false;
        }
        std::ostringstream s;
        // An empty file gives an empty text and true; Parse then reports it as invalid JSON.
        s << in.rdbuf();
        text = s.str();
        return true;
    };
}

// Returns whatever could be read, even when errors were added, so callers must look at `errors` to
// know whether the plan is whole.
HousePlan ReadHouse(const FileSource& files, std::vector<std::string>& errors) {
    HousePlan house;
    Reader r("house.json", errors);
    std::string text;
    if (!files("house.json", text)) {
        r.Fail("", text);
        return house;
    }
    const std::optional<Json> parsed = Parse(r, text);
    if (!parsed) return house;
    const Json& o = *parsed;
    if (!r.Keys(o, "", {"rooms"})) return house;
    if (!o.contains("rooms") || !o["rooms"].is_array() || o["rooms"].empty()) {
        r.Fail("/rooms", "expected a list of one room or more");
        return house;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < o["rooms"].size(); ++i) {
        const Json& entry = o["rooms"][i];
        const std::string at = "/rooms/" + std::to_string(i);
        RoomPlan room;
        // An entry without a usable file is skipped, so the plan can hold fewer rooms than the
        // list. Error paths still use the index in house.json.
        if (!r.Keys(entry, at, {"file", "light", "glow", "theatre"})) continue;
        if (!r.Text(entry, at, "file", room.file, true)) continue;
        if (!SafeRelativePath(room.file)) {
            r.Fail(at + "/file", "'" + room.file + "' must be a path inside the data folder");
            continue;
        }
        r.Number(entry, at, "light", room.light, 0.f, 1.f);
        r.Bool(entry, at, "glow", room.glow);
        r.Bool(entry, at, "theatre", room.theatre);
        // From here on there are two readers: a file that cannot be fetched is a fault of the
        // entry in house.json, and what is wrong inside it is reported under the room's own name.
        Reader roomReader(room.file, errors);
        if (!files(room.file, text)) {
            r.Fail(at + "/file", "'" + room.file + "' " + text);
            continue;
        }
        // A room that does not parse is still added below, with its light and flags from
        // house.json but no name or parts.
        if (const std::optional<Json> roomJson = Parse(roomReader, text))
            ReadRoom(roomReader, *roomJson, room);
        // An empty name is passed over because it has its own error already. Of two rooms with one
        // name, the later file gets the blame.
        if (!room.name.empty() && !names.insert(room.name).second)
            roomReader.Fail("/name", "duplicate room name '" + room.name + "'");
        house.rooms.push_back(std::move(room));
    }
    return house;
}

namespace {

// A local static is built on first use, so it is ready even for code that runs before main.
HousePlan& Chosen() {
    static HousePlan house;
    return house;
}
// While this is false, the content of Chosen does not count and CurrentHouse reads the built-in
// files over it.
bool& ChosenYet() {
    static bool chosen = false;
    return chosen;
}

}  // namespace

// Returns an empty text on success, otherwise one line for each error. After a failure the house
// and its flag stay as they were, so the house in use goes on.
std::string UseContentFolder(const std::string& folder) {
    if (folder.empty()) {
        ChosenYet() = false;  // back to the built-in files
        return {};
    }
    std::vector<std::string> errors;
    HousePlan house = ReadHouse(FolderFiles(folder), errors);
    std::string text;
    for (const std::string& e : errors) text += e + "\n";
    if (errors.empty()) {
        // The old plan is replaced here, so pointers and references to its rooms taken from
        // CurrentHouse must not be kept across this call.
        Chosen() = std::move(house);
        ChosenYet() = true;
    }
    return text;
}

// Reads the built-in files at the first call, and again after UseContentFolder was given an empty
// folder; other calls return the stored plan.
const HousePlan& CurrentHouse() {
    if (!ChosenYet()) {
        std::vector<std::string> errors;
        Chosen() = ReadHouse(BuiltInFiles(), errors);
        for (const std::string& e : errors) engine::Log::Error(e);
        // Set even after errors, so they are logged once and the files are not read again at each
        // call.
        ChosenYet() = true;
    }
    return Chosen();
}

}  // namespace content::house
