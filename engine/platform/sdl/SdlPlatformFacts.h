// Device facts that SDL knows on every platform it runs on. The only place of platform/ that
// talks to SDL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

/// The user's preferred locales, most preferred first ("de_DE", "fr"); empty when unknown.
std::vector<std::string> PreferredLocales();

/// The per-user folder for the application's data (created if missing), with a trailing slash;
/// empty when there is none.
std::string UserDataFolder(std::string_view organization, std::string_view application);

}  // namespace engine::sdl
