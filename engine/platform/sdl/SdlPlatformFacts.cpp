#include "engine/platform/sdl/SdlPlatformFacts.h"

#include <SDL.h>

namespace engine::sdl {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

std::string UserDataFolder(std::string_view organization, std::string_view application) {
    const std::string org(organization), app(application);
    char* path = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!path) return {};
    std::string out = path;
    SDL_free(path);
    return out;
}

}  // namespace engine::sdl
