// The state dump: a JSON picture of the running game for automation and tests. It holds the
// frame, game time, screen, the loaded scenes and every object with its transform, where it is
// on the screen, its components and their exported fields, and then the game-wide sections
// registered through engine::StateSections (which this class provides to the engine).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/StateWriter.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace app {

class StateDump {
public:
    explicit StateDump(engine::Context& context);
    ~StateDump();
    StateDump(const StateDump&) = delete;
    StateDump& operator=(const StateDump&) = delete;

    /// A top-level section written by `writer`, replacing one of the same name. The dump's own
    /// names (frame, time, screen, scenes, objects) cannot be taken.
    bool AddSection(std::string name, engine::StateSections::Writer writer);
    void RemoveSection(std::string_view name) { sections_.Remove(name); }
    engine::StateSections& sections() { return sections_; }

    /// The dump of this moment.
    nlohmann::json Build() const;
    /// One object's entry in "objects".
    static nlohmann::json DescribeObject(engine::GameObject& object);

    /// Writes Build() to `path` (its folder made if missing) through a new temporary file, so a
    /// reader never sees half a dump and no link is written through; a target that is not a
    /// regular file is refused. False with the reason in `error`.
    bool Write(const std::string& path, std::string* error = nullptr) const;
    /// Pretty JSON; bytes that are not UTF-8 in texts are replaced rather than failing.
    static std::string Serialize(const nlohmann::json& dump);

private:
    engine::Context& context_;
    engine::StateSections sections_;
};

}  // namespace app
