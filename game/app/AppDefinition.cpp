/*
 * Reads a JSON object into an AppDefinition, stopping at the first problem with an empty result
 * and, if the caller asked for it, a message.
 */
#include "game/app/AppDefinition.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<AppDefinition> AppDefinition::FromJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<AppDefinition> {
        if (error) *error = "application definition: " + why;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object()) return fail("expected an object");
    AppDefinition out;
    const std::pair<const char*, std::string*> fields[] = {
        {"appNameID", &out.appNameID}, {"appNameString", &out.appNameString}, {"appID", &out.appID}};
    for (const auto& [name, target] : fields) {
        const auto it = json.find(name);
        // A missing field keeps its default, but one present as null is refused as not a string.
        if (it == json.end()) continue;
        if (!it->is_string()) return fail(std::string("\"") + name + "\" must be a string");
        *target = it->get<std::string>();
    }
    return out;
}

}  // namespace game
