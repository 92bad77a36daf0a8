#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

#include "engine/platform/Ascii.h"
#include "engine/platform/sdl/SdlPlatformFacts.h"

namespace engine {

namespace {

using ascii::IsLetter;
using ascii::Lower;

struct Named {
    const char* name;
    const char* code;
};

constexpr Named kNames[] = {
    {"english", "en"},  {"spanish", "es"}, {"portuguese", "pt"}, {"catalan", "ca"}, {"basque", "eu"},
    {"galician", "gl"}, {"french", "fr"},  {"italian", "it"},    {"german", "de"},  {"russian", "ru"},
    {"swedish", "sv"},  {"korean", "ko"},  {"japanese", "ja"},   {"chinese", "zh"},
};

}  // namespace

std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    size_t n = 0;
    while (n < locale.size() && IsLetter(locale[n])) ++n;
    if (n < 2 || n > 3) return std::nullopt;
    // What may follow the language: a region, a code set or a modifier.
    if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@') {
        return std::nullopt;
    }
    std::string code;
    for (size_t i = 0; i < n; ++i) code += Lower(locale[i]);
    return code;
}

std::optional<std::string> ParseLanguage(std::string_view text) {
    std::string lower;
    for (char c : text) lower += Lower(c);
    for (const Named& n : kNames) {
        if (lower == n.name) return std::string(n.code);
    }
    if (lower == "c" || lower.starts_with("c.") || lower == "posix") return std::nullopt;
    return LanguageOfLocale(text);
}

std::optional<std::string> LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto get = [&](const char* name) -> std::string_view {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        return value ? std::string_view(value) : std::string_view();
    };
    std::string_view list = get("LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (auto code = ParseLanguage(entry)) return code;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    // As for the C library, the first of these that is set decides: LC_ALL=C over LANG=es_ES
    // asks for the plain locale, not Spanish.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = get(name);
        if (!value.empty()) return LanguageOfLocale(value);
    }
    return std::nullopt;
}

bool EnvironmentNamesLocale(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::string DetectSystemLanguage() {
    if (auto code = LanguageFromEnvironment()) return *code;
    // SDL reads the same variables on a desktop, but not all of them; ask it only where the
    // environment says nothing (phones, browsers).
    if (!EnvironmentNamesLocale()) {
        for (const std::string& locale : sdl::PreferredLocales()) {
            if (auto code = LanguageOfLocale(locale)) return *code;
        }
    }
    return "en";
}

}  // namespace engine
