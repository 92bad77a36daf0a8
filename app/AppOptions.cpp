/*
 * Turns the command line's arguments into an AppOptions, stopping at the first bad one with a
 * message. Plain flags are matched in the parsing loop itself, while options that take a value are
 * found in a table of setters. A setter checks its text, writes its field if the text is good, and
 * returns an error, where an empty string means success. That string goes straight into the
 * result, so the caller's ok() reports what the last setter said.
 */
#include "app/AppOptions.h"

#include <functional>
#include <map>

#include "app/NumberText.h"
#include "engine/platform/PlatformKind.h"

namespace app {

namespace {

// Inclusive limit for both width and height. The error message is built from it, so changing it
// here keeps the text right.
constexpr int kMaxScreenSide = 16384;
// A day of game time: longer runs are surely a slip of the keyboard.
constexpr double kMaxRunSeconds = 24.0 * 60.0 * 60.0;

using Setter = std::function<std::string(AppOptions&, const std::string&)>;

// Writes `out` after the checks have passed, so a refused value leaves the default in place: 16384
// is taken, 0 and 16385 are not.
std::string Side(int& out, const std::string& option, const std::string& value) {
    int v = 0;
    if (!ParseInt(value, v) || v < 1 || v > kMaxScreenSide)
        return option + " wants a whole number of pixels from 1 to " + std::to_string(kMaxScreenSide) +
               ", not '" + value + "'";
    out = v;
    return {};
}

// An empty string in these fields stands for an option that was not given, so `--script=` is
// refused here and cannot pass silently for a run without a script.
std::string NotEmpty(std::string& out, const std::string& option, const std::string& value) {
    if (value.empty()) return option + " wants a value";
    out = value;
    return {};
}

// Built on the first call and shared by later ones. The keys carry their dashes because the parser
// looks up the name as it was typed. A new option with a value needs an entry here and a line in
// UsageText.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
    static const std::map<std::string, Setter, std::less<>> options = {
        {"--width", [](AppOptions& o, const std::string& v) { return Side(o.width, "--width", v); }},
        {"--height", [](AppOptions& o, const std::string& v) { return Side(o.height, "--height", v); }},
        {"--script",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.scriptFile, "--script", v); }},
        {"--dump-state",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.dumpStateFile, "--dump-state", v); }},
        {"--screenshot-dir",
         [](AppOptions& o, const std::string& v) {
             return NotEmpty(o.screenshotDir, "--screenshot-dir", v);
         }},
        {"--frame-stats",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.frameStatsFile, "--frame-stats", v); }},
        {"--data-dir",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.dataDir, "--data-dir", v); }},
        {"--content-dir",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.contentDir, "--content-dir", v); }},
        {"--config",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.configFile, "--config", v); }},
        {"--language",
         [](AppOptions& o, const std::string& v) { return NotEmpty(o.language, "--language", v); }},
        {"--seed",
         [](AppOptions& o, const std::string& v) -> std::string {
             // The field is an optional, so an explicit 0 is kept as a seed and stays distinct
             // from no --seed, for which App::Run picks one itself.
             uint64_t seed = 0;
             if (!ParseUint64(v, seed)) return "--seed wants a whole number from 0, not '" + v + "'";
             o.seed = seed;
             return {};
         }},
        {"--platform",
         [](AppOptions& o, const std::string& v) -> std::string {
             // The web build has its own front end; from here only the three device kinds apply.
             const auto kind = engine::ParsePlatformKind(v);
             // The empty result is tested first, since the comparison reads through it. What gets
             // stored is the engine's own name for the kind, not the text as typed.
             if (!kind || *kind == engine::PlatformKind::Web)
                 return "--platform wants desktop, ios or android, not '" + v + "'";
             o.platform = engine::ToString(*kind);
             return {};
         }},
        {"--max-seconds",
         [](AppOptions& o, const std::string& v) -> std::string {
             // Zero has to be refused because App::Run reads a limit of 0 as no limit. The upper
             // end is inclusive: 86400 passes, 86401 does not.
             double s = 0.0;
             if (!ParseDouble(v, s) || s <= 0.0 || s > kMaxRunSeconds)
                 return "--max-seconds wants game seconds above 0 and at most a day, not '" + v + "'";
             o.maxSeconds = s;
             return {};
         }},
    };
    return options;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    AppOptions& o = result.options;
    // The index also moves inside the body, when an option takes the next argument as its value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still yields an
            // error.
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--demo") {
            o.demo = true;
            continue;
        }
        // Splits at the first '=': `--width=800` gives the name `--width` and the value `800`, and
        // a value may hold further '=' signs. Without one, find returns npos and substr keeps the
        // whole argument.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const auto it = ValueOptions().find(name);
        if (it == ValueOptions().end()) {
            // rfind with position 0 tests whether the argument starts with the dashes. A flag
            // given a value, such as `--headless=1`, missed the exact comparisons above and ends
            // here as an unknown option.
            result.error = arg.rfind("--", 0) == 0 ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + arg + "'";
            return result;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, so `--script --headless` names a
            // file called `--headless`. Advancing the index keeps it from being read again as an
            // option.
            value = args[++i];
        } else {
            result.error = name + " wants a value";
            return result;
        }
        // When an option is repeated the later value replaces the earlier one. On an error the
        // fields set so far stay in the result, so callers must check ok() before using them.
        result.error = it->second(o, value);
        if (!result.ok()) return result;
    }
    return result;
}

std::string UsageText() {
    // A raw string, printed with the line breaks and spacing it has here. The defaults, the
    // platform kinds and the exit codes are written out by hand and must be kept in step with
    // AppOptions, the setters above and ExitCode.
    return R"(usage: snugrow [options]

Opens a window and plays. With --headless nothing is drawn and the game runs as fast as it can.

  --headless              run without a window
  --width W, --height H   window or screen size in pixels (default 1280 x 720)
  --script FILE           play an automation script; the run ends when it does
  --dump-state FILE       write the game state as JSON at the end of the run
  --screenshot-dir DIR    where the script's screenshots are written (PNG)
  --seed N                seed of the game's random numbers (default 1 headless or scripted,
                          a fresh one for each launch in a window)
  --data-dir DIR          where preferences and downloads are kept
  --config FILE           settings over the build's own (JSON)
  --content-dir DIR       read the house (house.json, rooms/*.json) from DIR instead of the
                          built-in files; a broken file stops the start with its message
  --language CODE         play in this language (en, es, pt)
  --platform KIND         behave as on desktop, ios or android
  --max-seconds S         end the run after S seconds of game time
  --frame-stats FILE      write what each second's frames cost (CPU and wall time, draw calls,
                          triangles, allocations, the room) and a summary line at the end
  --demo                  show the engine's demo scene instead of the game
  --help                  print this text

Script lines (# starts a comment); T is x,y in pixels from the bottom left or @Path/To/Object
(a full path or a unique end of one), optionally followed by +dx,dy:
  wait S | frames N | tap T | press ID T | move ID T [S] | release ID
  drag T1 T2 [S] | back | screenshot NAME | dump NAME

Exit codes: 0 done, 1 no window or dump could be made (or the run was stopped before its
script ended), 2 bad options or a bad script line, 3 --max-seconds ended the run before the
script did.
)";
}

}  // namespace app
