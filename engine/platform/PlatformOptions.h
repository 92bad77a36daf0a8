// How the platform services start: the data folder, the config file, and what the command line
// overrides (--data-dir, --config, --platform, --language).
#pragma once

#include <string>

#include "engine/platform/AppConfig.h"

namespace engine {

struct PlatformOptions {
    /// Where preferences, analytics and cached bundles live. Empty keeps everything in memory
    /// (tests); the app passes the user's data folder (DefaultDataFolder) or --data-dir.
    std::string dataDir;
    /// A JSON file of settings over configDefaults; empty uses the defaults alone.
    std::string configFile;
    /// The build's own settings.
    AppConfig configDefaults;
    /// "desktop", "ios", "android" or "web"; empty: the kind this build is for.
    std::string platform;
    /// A language code, locale or English name; empty: the system's.
    std::string language;
};

/// The user's data folder for an application, created if missing ("~/.local/share/org/app/"
/// on Linux); empty when the system has none.
std::string DefaultDataFolder(const std::string& organization, const std::string& application);

}  // namespace engine
