/*
 * Turns the engine's live state into one JSON tree and writes it to disk as text. Write makes the
 * folder, then chains Build and Serialize into an atomic file write. Build takes clock, screen and
 * scenes from the context, asks DescribeObject for each object the locator visits, and runs the
 * registered section writers last. The section registry is a member of the dump, lent to the
 * context by pointer from constructor to destructor, so the context must outlive the dump.
 */
#include "app/StateDump.h"

#include <filesystem>

#include "app/JsonStateWriter.h"
#include "app/ObjectLocator.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

constexpr const char* kOwnNames[] = {"frame", "time", "screen", "scenes", "objects"};

bool IsOwnName(std::string_view name) {
    for (const char* own : kOwnNames)
        if (name == own) return true;
    return false;
}

}  // namespace

StateDump::StateDump(engine::Context& context) : context_(context) {
    context_.Provide<engine::StateSections>(&sections_);
}

StateDump::~StateDump() {
    // Withdraws the registry only while the context still points to this one; if another has been
    // provided since, that one stays in place.
    if (context_.Get<engine::StateSections>() == &sections_) context_.Provide<engine::StateSections>(nullptr);
}

bool StateDump::AddSection(std::string name, engine::StateSections::Writer writer) {
    // An empty std::function would throw when Build calls it, so it is turned away here. The
    // checks run before the moves below, while the name is still intact for the log.
    if (IsOwnName(name) || name.empty() || !writer) {
        engine::Log::Error("state dump: section '" + name +
                           "' refused (empty, or one of the dump's own names)");
        return false;
    }
    sections_.Add(std::move(name), std::move(writer));
    return true;
}

nlohmann::json StateDump::DescribeObject(engine::GameObject& g) {
    // Headless, nothing draws the user interface, so its layout is brought up to date here.
    if (const auto* rect = g.GetComponent<engine::RectTransform>()) rect->UpdateLayout();
    const engine::Transform& t = g.transform();
    nlohmann::json o;
    o["path"] = g.path();
    o["active"] = g.activeSelf();
    o["activeInHierarchy"] = g.activeInHierarchy();
    o["layer"] = g.layer();
    o["tag"] = g.tag;
    o["position"] = JsonStateWriter::Vector(t.position());
    o["localPosition"] = JsonStateWriter::Vector(t.localPosition());
    o["localEuler"] = JsonStateWriter::Vector(t.localEulerAngles());
    o["localScale"] = JsonStateWriter::Vector(t.localScale());
    // Without a usable spot the entry is null rather than missing. Otherwise it holds the screen
    // point as the first two values and the depth as the third.
    const ScreenSpot spot = ObjectLocator::SpotOf(g);
    o["screen"] =
        spot.ok ? JsonStateWriter::Vector(engine::Vector3(spot.point, spot.depth)) : nlohmann::json(nullptr);
    // Both references point into `o`. They stay valid while keys are added because the library's
    // default object type is a std::map, whose nodes do not move.
    nlohmann::json& components = o["components"] = nlohmann::json::array();
    nlohmann::json& state = o["state"] = nlohmann::json::object();
    for (int i = 0; i < g.componentCount(); ++i) {
        const engine::Component* c = g.GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        const std::string type = engine::TypeNameOf(*c);
        components.push_back(type);
        nlohmann::json fields = nlohmann::json::object();
        JsonStateWriter writer(fields);
        c->ExportState(writer);
        // A component that exports nothing is still listed in "components" but gets no entry in
        // "state".
        if (fields.empty()) continue;
        // A second component of one class gets its place in the list as a suffix.
        std::string key = type;
        // Three components of type Light that all export fields become "Light", "Light (2)" and
        // "Light (3)". One that exported nothing has taken no key, so it uses up no number.
        for (int n = 2; state.contains(key); ++n) key = type + " (" + std::to_string(n) + ")";
        state[key] = std::move(fields);
    }
    return o;
}

nlohmann::json StateDump::Build() const {
    nlohmann::json dump;
    dump["frame"] = context_.clock().frameCount();
    dump["time"] = context_.clock().time();
    const engine::Screen& screen = context_.screen();
    dump["screen"] = {{"width", screen.width}, {"height", screen.height}, {"dpi", screen.dpi}};
    nlohmann::json& scenes = dump["scenes"] = nlohmann::json::array();
    for (int i = 0; i < context_.scenes().sceneCount(); ++i) {
        const engine::Scene* s = context_.scenes().GetSceneAt(i);
        scenes.push_back({{"name", s->name()}, {"loaded", s->isLoaded()}});
    }
    nlohmann::json& objects = dump["objects"] = nlohmann::json::array();
    ObjectLocator::ForEachObject(context_,
                                 [&](engine::GameObject& g) { objects.push_back(DescribeObject(g)); });
    for (const auto& [name, writer] : sections_.sections()) {
        // sections() hands out the registry itself, which bypasses AddSection's check. Without
        // this test such a writer would replace, say, the finished "objects" array.
        if (IsOwnName(name)) continue;  // added to the engine's registry directly
        nlohmann::json section = nlohmann::json::object();
        JsonStateWriter w(section);
        writer(w);
        dump[name] = std::move(section);
    }
    return dump;
}

std::string StateDump::Serialize(const nlohmann::json& dump) {
    // Indents by two spaces; `false` leaves non-ASCII text as UTF-8 instead of escaping it.
    return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool StateDump::Write(const std::string& path, std::string* error) const {
    std::string why;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, so no folder is made. The state is built only once the
    // folder is ready, and `why` keeps the reason of the step that failed.
    if ((folder.empty() || engine::files::MakeFolders(folder, &why)) &&
        engine::files::WriteAtomically(path, Serialize(Build()), &why))
        return true;
    if (error) *error = "cannot write the state dump '" + path + "': " + why;
    return false;
}

}  // namespace app
