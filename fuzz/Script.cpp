// The automation script parser. Whatever the text, parsing never crashes, and a script it takes
// holds only what the runner can play: pointers 0 to 9, bounded frame counts, file names that
// stay inside their folder.
#include "app/Script.h"

#include <cmath>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ParsedScript parsed = app::ParseScript(text, "fuzz.txt");
    if (!parsed.ok()) {
        fuzz::Check(parsed.error.starts_with("fuzz.txt:"), "an error names the file and line");
        fuzz::Check(parsed.script.commands.empty(), "a bad script runs nothing");
        return 0;
    }
    int lastLine = 0;
    for (const app::ScriptCommand& c : parsed.script.commands) {
        fuzz::Check(c.line > lastLine, "commands come in line order");
        lastLine = c.line;
        fuzz::Check(c.pointer >= 0 && c.pointer < app::kMaxScriptPointers, "a pointer the runner has");
        fuzz::Check(c.frames >= 0 && c.frames <= app::kMaxScriptFrames, "a bounded wait");
        if (c.verb == app::ScriptVerb::Move || c.verb == app::ScriptVerb::Drag)
            fuzz::Check(c.frames >= 1, "a move takes a frame at least");
        if (c.verb == app::ScriptVerb::Screenshot || c.verb == app::ScriptVerb::Dump)
            fuzz::Check(app::IsSafeFileName(c.name), "a file name that stays in its folder");
        for (const app::ScriptTarget* t : {&c.target, &c.target2})
            fuzz::Check(t->byPath ? !t->path.empty() : std::isfinite(t->point.x) && std::isfinite(t->point.y),
                        "a target that can be resolved");
    }
    return 0;
}
