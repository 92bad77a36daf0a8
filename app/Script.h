// An automation script, read whole before it runs so that a typing mistake anywhere stops the
// run before it starts. One command a line; '#' starts a comment. Object paths in targets are
// looked up only when their line runs, since objects come and go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

/// Where a gesture goes: a screen point, or an object found by path; plus an offset in pixels.
struct ScriptTarget {
    bool byPath = false;
    engine::Vector2 point{0.f};  // pixels from the bottom left, when not by path
    std::string path;            // without the '@'
    engine::Vector2 offset{0.f};

    /// As written in a script, for messages.
    std::string ToString() const;
};

enum class ScriptVerb { Wait, Frames, Tap, Press, Move, Release, Drag, Back, Screenshot, Dump };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;          // 1-based, in the file
    int pointer = 0;       // press, move, release
    int frames = 0;        // wait, frames, move and drag: frames to spend (move and drag: at least 1)
    ScriptTarget target;   // tap, press, move, drag (its start)
    ScriptTarget target2;  // drag's end
    std::string name;      // screenshot, dump
};

struct Script {
    std::string source;  // the file's name, for messages
    std::vector<ScriptCommand> commands;
};

/// A script or the first mistake in it ("FILE:LINE: what is wrong").
struct ParsedScript {
    Script script;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Pointers a script may use: 0 .. kMaxScriptPointers - 1.
constexpr int kMaxScriptPointers = 10;
/// Frames a single wait or move may last (a day of game time).
constexpr int kMaxScriptFrames = 24 * 60 * 60 * 60;

ParsedScript ParseScript(std::string_view text, const std::string& source);
/// Reads and parses a file; a file that cannot be read is an error too.
ParsedScript LoadScript(const std::string& path);

/// Reads "x,y" or "@Path", each optionally followed by "+dx,dy".
bool ParseTarget(std::string_view text, ScriptTarget& out);
/// Names of screenshots and dumps: letters, digits, '-', '_' and '.', not starting with '.', so
/// that a script can only write inside the folders it was given.
bool IsSafeFileName(std::string_view name);

}  // namespace app
