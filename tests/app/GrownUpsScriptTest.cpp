// An automation script on the title: the gear, the gate solved, music switched off. The seed
// fixes the challenge, so a first run reads it from the dump and a second run with the same seed
// taps it; a third launch with the same data folder still has the music off.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"

using apptest::ObjectAt;
using apptest::ReadJson;
using apptest::RunScript;
using apptest::TempFolder;

namespace {

constexpr const char* kOpenGate =
    "wait 9\n"
    "tap @ParentalControlButton\n"
    "wait 0.6\n"
    "dump gate\n";

nlohmann::json MusicChannels(const nlohmann::json& dump) {
    nlohmann::json music = nlohmann::json::array();
    for (const auto& channel : dump["audio"]["channels"])
        if (channel["kind"] == "music") music.push_back(channel);
    return music;
}

TEST(GrownUpsScript, TheGateReadFromOneRunIsSolvedByTheNextWithTheSameSeedAndTheMusicStaysOff) {
    app::AppOptions options;
    options.seed = 23;
    engine::ScopedLogCapture log;

    TempFolder first;
    options.dataDir = first / "data";
    ASSERT_EQ(RunScript(first, kOpenGate, options, &content::StartGame), app::kExitOk);
    const nlohmann::json gate = ObjectAt(ReadJson(first / "gate.json"), "UserInterface/ParentalGate");
    const nlohmann::json challenge = gate["state"]["ParentalGate"];
    const std::string color = challenge["selectedColor"];
    const int taps = challenge["originalRemainingTaps"];
    ASSERT_TRUE(color == "Pink" || color == "Yellow" || color == "Green") << challenge.dump();
    ASSERT_TRUE(taps == 3 || taps == 4);

    TempFolder second;
    options.dataDir = second / "data";
    std::string script = kOpenGate;
    for (int i = 0; i < taps; ++i) script += "tap @ParentalGate/Window/" + color + "Lock\nwait 0.1\n";
    script +=
        "wait 1\n"
        "dump panel\n"
        "tap @ParentalControlLandscape/MusicButton\n"
        "wait 0.5\n";
    ASSERT_EQ(RunScript(second, script, options, &content::StartGame), app::kExitOk);
    EXPECT_EQ(ReadJson(second / "gate.json")["popup"]["top"], "ParentalGate");
    EXPECT_EQ(ReadJson(second / "panel.json")["popup"]["top"], "ParentalControlLandscape");
    const nlohmann::json after = ReadJson(second / "state.json");
    ASSERT_EQ(MusicChannels(after).size(), 2u);
    for (const auto& channel : MusicChannels(after)) EXPECT_EQ(channel["mute"], true) << channel.dump();
    EXPECT_EQ(after["prefs"]["MusicPreference"], 0);

    // The next launch with the same data folder starts with the music off.
    ASSERT_EQ(RunScript(second, "wait 9\n", options, &content::StartGame), app::kExitOk);
    for (const auto& channel : MusicChannels(ReadJson(second / "state.json")))
        EXPECT_EQ(channel["mute"], true) << channel.dump();
}

}  // namespace
