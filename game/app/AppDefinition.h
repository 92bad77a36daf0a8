// The application definition asset: this game's identifier in the maker's catalogue, its
// display name and its store identifier.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AppDefinition {
    std::string appNameID;      // catalogue entries with this id are this game itself
    std::string appNameString;  // display name
    std::string appID;          // completes the store's product link

    /// Reads {"appNameID": ..., "appNameString": ..., "appID": ...}. Nothing, and the reason in
    /// `error`, when the text is not such an object or a field is not a string; absent fields
    /// stay empty.
    static std::optional<AppDefinition> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
