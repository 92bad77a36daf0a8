/*
 * Turns script text into a checked list of commands, or into one error naming the first bad line.
 * LoadScript reads the file and hands it to ParseScript, which cuts each line into words, finds
 * the verb in a grammar table, checks the argument count and lets ReadArguments fill the command.
 * The small parsers below it return false on bad text, and ReadArguments turns that into a
 * message, where an empty string means success. Limits on pointers, frames and file names are
 * enforced here, and ScriptRunner relies on them without checking again.
 */
#include "app/Script.h"

#include <cmath>
#include <sstream>

#include "app/NumberText.h"
#include "engine/platform/Files.h"

namespace app {

namespace {

// 4 * 2^20 = 4194304 bytes; LoadScript shifts it back by 20 to print 4 MB.
constexpr size_t kMaxScriptBytes = 4u << 20;

// Splits on spaces and tabs, with runs counting as one gap. The words are views into `line`, so
// its text must outlive them. There is no quoting, so an object path with a space in it splits
// into two words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Splits at the first comma; in "1,2,3" the second half is "2,3", which ParseDouble refuses.
bool ParsePair(std::string_view text, engine::Vector2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    double x = 0.0, y = 0.0;
    if (!ParseDouble(text.substr(0, comma), x) || !ParseDouble(text.substr(comma + 1), y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    // A finite double can still be too large for a float, so the narrowed values are tested again.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Seconds of game time as whole frames of 1/60 s.
bool ParseSeconds(std::string_view text, int& frames) {
    // The range is checked before rounding, so the result fits an int. 0.5 s gives 30 frames,
    // while 0.008 s is 0.48 frames and rounds to 0.
    double s = 0.0;
    if (!ParseDouble(text, s) || s < 0.0 || s * 60.0 > kMaxScriptFrames) return false;
    frames = static_cast<int>(std::llround(s * 60.0));
    return true;
}

// ScriptRunner uses this number as an array index, so the range check must stay in step with its
// arrays.
bool ParsePointer(std::string_view text, int& pointer) {
    return ParseInt(text, pointer) && pointer >= 0 && pointer < kMaxScriptPointers;
}

// The argument counts leave out the verb itself. ReadArguments indexes `args` on the strength of
// minArgs, so lowering a minimum here needs a matching size check there.
struct Grammar {
    const char* verb;
    ScriptVerb kind;
    size_t minArgs, maxArgs;
    const char* usage;
};

constexpr Grammar kGrammar[] = {
    {"wait", ScriptVerb::Wait, 1, 1, "wait SECONDS"},
    {"frames", ScriptVerb::Frames, 1, 1, "frames N"},
    {"tap", ScriptVerb::Tap, 1, 1, "tap TARGET"},
    {"press", ScriptVerb::Press, 2, 2, "press ID TARGET"},
    {"move", ScriptVerb::Move, 2, 3, "move ID TARGET [SECONDS]"},
    {"release", ScriptVerb::Release, 1, 1, "release ID"},
    {"drag", ScriptVerb::Drag, 2, 3, "drag TARGET TARGET [SECONDS]"},
    {"back", ScriptVerb::Back, 0, 0, "back"},
    {"screenshot", ScriptVerb::Screenshot, 1, 1, "screenshot NAME"},
    {"dump", ScriptVerb::Dump, 1, 1, "dump NAME"},
};

// Fills `c` from the words after the verb; an empty string when they are good.
std::string ReadArguments(const Grammar& g, const std::vector<std::string_view>& args, ScriptCommand& c) {
    auto target = [&](std::string_view text, ScriptTarget& out) -> std::string {
        if (ParseTarget(text, out)) return {};
        return "bad target '" + std::string(text) + "' (x,y or @Path, optionally +dx,dy)";
    };
    auto pointer = [&](std::string_view text) -> std::string {
        if (ParsePointer(text, c.pointer)) return {};
        return "bad pointer id '" + std::string(text) + "' (0 to " + std::to_string(kMaxScriptPointers - 1) +
               ")";
    };
    // Writes c.frames directly, so a default for a command must be set before this runs, or raised
    // after it.
    auto seconds = [&](std::string_view text) -> std::string {
        if (ParseSeconds(text, c.frames)) return {};
        return "bad duration '" + std::string(text) + "' (seconds, from 0 up to a day)";
    };
    std::string e;
    switch (g.kind) {
        case ScriptVerb::Wait:
            return seconds(args[0]);
        case ScriptVerb::Frames:
            // Uses the same upper limit as durations in seconds, 24 * 60 * 60 * 60 = 5184000
            // frames.
            if (!ParseInt(args[0], c.frames) || c.frames < 0 || c.frames > kMaxScriptFrames)
                return "bad frame count '" + std::string(args[0]) + "'";
            return {};
        case ScriptVerb::Tap:
            return target(args[0], c.target);
        case ScriptVerb::Press:
            if (!(e = pointer(args[0])).empty()) return e;
            return target(args[1], c.target);
        case ScriptVerb::Move:
            if (!(e = pointer(args[0])).empty()) return e;
            if (!(e = target(args[1], c.target)).empty()) return e;
            if (args.size() > 2 && !(e = seconds(args[2])).empty()) return e;
            // Without a duration, or with one that rounds to 0, the move takes one frame; the
            // runner divides by this count, so it must not be 0.
            c.frames = std::max(c.frames, 1);
            return {};
        case ScriptVerb::Release:
            return pointer(args[0]);
        case ScriptVerb::Drag:
            if (!(e = target(args[0], c.target)).empty()) return e;
            if (!(e = target(args[1], c.target2)).empty()) return e;
            // This default stands unless a third argument replaces it; "drag A B 1" ends with 60.
            c.frames = 30;  // half a second
            if (args.size() > 2 && !(e = seconds(args[2])).empty()) return e;
            c.frames = std::max(c.frames, 1);
            return {};
        case ScriptVerb::Back:
            return {};
        case ScriptVerb::Screenshot:
        case ScriptVerb::Dump:
            if (!IsSafeFileName(args[0]))
                return "bad name '" + std::string(args[0]) +
                       "' (letters, digits, '-', '_' and '.', not starting with '.')";
            c.name = std::string(args[0]);
            return {};
    }
    // Reached only if `kind` holds a value outside the cases above.
    return "unreadable line";
}

}  // namespace

// The '+' is written even before a negative offset: point 100,200 with offset -5,3 gives
// "100,200+-5,3", which ParseTarget reads back.
std::string ScriptTarget::ToString() const {
    std::ostringstream s;
    if (byPath)
        s << '@' << path;
    else
        s << point.x << ',' << point.y;
    if (offset != engine::Vector2(0.f)) s << '+' << offset.x << ',' << offset.y;
    return s.str();
}

// Works on a local copy, so `out` is unchanged when the text is refused.
bool ParseTarget(std::string_view text, ScriptTarget& out) {
    ScriptTarget t;
    // The offset starts at the first '+' (an object path never needs one; a coordinate's own
    // sign comes before its first digit, never after a digit).
    size_t plus = std::string_view::npos;
    // Starting at 1 skips a sign on x, and the comma test skips a sign on y. In "+5,+6+1,2" the
    // '+' at 0 and 3 are passed over and the one at 5 starts the offset "1,2".
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '+' && text[i - 1] != ',') {
            plus = i;
            break;
        }
    // With no offset, `plus` is npos and substr takes the whole text.
    const std::string_view main = text.substr(0, plus);
    if (plus != std::string_view::npos && !ParsePair(text.substr(plus + 1), t.offset)) return false;
    if (!main.empty() && main.front() == '@') {
        t.byPath = true;
        t.path = std::string(main.substr(1));
        // Slashes only between names.
        if (t.path.empty() || t.path.front() == '/' || t.path.back() == '/' ||
            t.path.find("//") != std::string::npos)
            return false;
    } else if (!ParsePair(main, t.point)) {
        return false;
    }
    out = t;
    return true;
}

// Neither '/' nor '\' is in the accepted set, so a name cannot contain a folder, and the ban on a
// leading '.' also rules out "..". The length limit is 128 characters.
bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '-' || ch == '_' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

ParsedScript ParseScript(std::string_view text, const std::string& source) {
    ParsedScript result;
    result.script.source = source;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The cut applies anywhere in the line, so a target path cannot contain '#'.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Lines are split at '\n', so a file with Windows line ends leaves a '\r' that would
        // otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        // Drops the commands already read, so a failed parse leaves no half script to run.
        auto fail = [&](const std::string& why) {
            result.error = source;
            result.error += ':';
            result.error += std::to_string(lineNo);
            result.error += ": ";
            result.error += why;
            result.script.commands.clear();
            return result;
        };
        // Verbs must match exactly, including case.
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (words[0] == candidate.verb) g = &candidate;
        if (!g) return fail("unknown command '" + std::string(words[0]) + "'");
        const std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (args.size() < g->minArgs || args.size() > g->maxArgs)
            return fail("wrong arguments; usage: " + std::string(g->usage));
        ScriptCommand c;
        c.verb = g->kind;
        // Kept so that the runner can name the line when a command fails later.
        c.line = lineNo;
        if (const std::string why = ReadArguments(*g, args, c); !why.empty()) return fail(why);
        result.script.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return result;
}

ParsedScript LoadScript(const std::string& path) {
    ParsedScript result;
    result.script.source = path;
    std::string text, error;
    // `error` is filled by Read and used only for the two cases that fall through to the message
    // at the end.
    switch (engine::files::Read(path, kMaxScriptBytes, text, &error)) {
        case engine::files::ReadStatus::Ok:
            return ParseScript(text, path);
        case engine::files::ReadStatus::TooLarge:
            result.error =
                path + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
            return result;
        case engine::files::ReadStatus::Missing:
        case engine::files::ReadStatus::Failed:
            break;
    }
    result.error = path + ": cannot open the script (" + error + ")";
    return result;
}

}  // namespace app
