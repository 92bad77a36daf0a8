// The snugrow command line: what to run (a window or headless), the automation script, where
// the state dump and the screenshots go, and the settings the engine starts with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string scriptFile;
    std::string dumpStateFile;
    std::string screenshotDir;
    std::string frameStatsFile;  // empty: no frame report
    /// None: 1 for headless and scripted runs (they repeat exactly), a fresh one for a player's launch.
    std::optional<uint64_t> seed;
    std::string dataDir;     // empty: the user's data folder
    std::string configFile;  // empty: the build's own settings
    std::string contentDir;  // empty: the house built into the program
    std::string language;    // empty: the system's
    std::string platform;    // empty: this build's kind
    /// Game seconds after which the run ends; none: until the script ends or the window closes.
    std::optional<double> maxSeconds;
    bool help = false;
    bool demo = false;  // the engine's demo scene instead of the game
};

/// What the command line asked for: options to run with, or a message to print and an exit code.
struct ParsedCommandLine {
    AppOptions options;
    std::string error;  // empty when the options are good
    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Values follow their option as the next argument
/// or after '=' (`--width=800`). Unknown options, missing or malformed values and values out of
/// range are errors naming the option.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The text --help prints.
std::string UsageText();

}  // namespace app
