// The device's language, as a lower-case ISO 639 code ("en", "es", "pt", "ca", "eu").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The language of a locale name: "pt_BR.UTF-8" -> "pt", "es-ES" -> "es". Nothing for "C",
/// "POSIX" or text that is not a locale.
std::optional<std::string> LanguageOfLocale(std::string_view locale);

/// Accepts a language code, a locale name or an English language name ("Spanish") and gives
/// the code; nothing when the text names no language.
std::optional<std::string> ParseLanguage(std::string_view text);

/// The language the environment asks for: the first usable entry of LANGUAGE (a colon list),
/// else the locale of the first set of LC_ALL, LC_MESSAGES and LANG (nothing when that one is
/// "C" or "POSIX"). `getenv` is replaceable for tests.
std::optional<std::string> LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getenv = nullptr);

/// Whether any of LANGUAGE, LC_ALL, LC_MESSAGES and LANG is set.
bool EnvironmentNamesLocale(const std::function<const char*(const char*)>& getenv = nullptr);

/// The environment's language; where the environment names no locale, the system's preferred
/// locales; else "en".
std::string DetectSystemLanguage();

}  // namespace engine
