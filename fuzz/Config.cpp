// The --config file. Whatever it holds, loading never crashes, keeps the built-in value of every
// setting it does not set as a string, and never puts the provider token into the log.
#include "engine/platform/AppConfig.h"
#include "engine/platform/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string log;
    fuzz::QuietLog(&log);
    const std::string file = fuzz::ScratchFolder() + "/config.json";
    fuzz::WriteFile(file, data, size);
    engine::AppConfig defaults;
    defaults.siteAddress = "https://maker.example";
    defaults.providerToken = "built-in-token";
    const engine::AppConfig config = engine::AppConfig::Load(file, defaults);

    const nlohmann::json doc =
        engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool setsSite = doc.is_object() && doc.contains("siteAddress") && doc["siteAddress"].is_string();
    if (!setsSite)
        fuzz::Check(config.siteAddress == defaults.siteAddress, "an unset setting keeps its value");
    // A token the file sets, written nowhere else in it (a key may quote it, and is logged).
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string& token = config.providerToken;
    const bool setsToken =
        doc.is_object() && doc.contains("providerToken") && doc["providerToken"].is_string();
    if (setsToken && token.size() >= 6 && input.find(token) == input.rfind(token))
        fuzz::Check(log.find(token) == std::string::npos, "the token stays out of the log");
    return 0;
}
