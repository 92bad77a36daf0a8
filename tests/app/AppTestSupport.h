// A fresh folder per test for scripts, dumps and screenshots, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"

namespace apptest {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("snugrow-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::string Write(const std::string& name, const std::string& text) const {
        std::string p = *this / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

/// Runs `startup`'s scenes (the demo unless told) headless with a script written into `dir`,
/// the dump going to `dir`/state.json unless the options say otherwise; returns the exit code.
inline int RunScript(const TempFolder& dir, const std::string& script, app::AppOptions options = {},
                     app::App::Startup startup = &app::App::StartDemo) {
    options.headless = true;
    options.scriptFile = dir.Write("script.txt", script);
    if (options.dumpStateFile.empty()) options.dumpStateFile = dir / "state.json";
    return app::App(options, std::move(startup)).Run();
}

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

/// The entry of "objects" with this path; null when absent.
inline nlohmann::json ObjectAt(const nlohmann::json& dump, const std::string& path) {
    if (!dump.contains("objects")) return nullptr;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path) return o;
    return nullptr;
}

}  // namespace apptest
