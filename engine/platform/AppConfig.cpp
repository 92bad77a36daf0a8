/*
 * Turns a JSON settings file into an AppConfig and builds links from its address forms. Load
 * starts from the caller's defaults and overwrites one string field at a time, with kSettings
 * tying JSON keys to fields, so a bad file or entry costs no more than the overrides it carried.
 * Fill later expands a form, with PercentEncode applied to the inserted values. Nothing is kept
 * between calls.
 */
#include "engine/platform/AppConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Ascii.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

constexpr size_t kMaxConfigBytes = 1 << 20;

struct Setting {
    const char* key;
    std::string AppConfig::*field;
};

// A field without a row here can't be set from the file: Load reports its key as unknown and skips
// it.
constexpr Setting kSettings[] = {
    {"siteAddress", &AppConfig::siteAddress},
    {"facebookPageId", &AppConfig::facebookPageId},
    {"facebookAppLinkForm", &AppConfig::facebookAppLinkForm},
    {"facebookPage", &AppConfig::facebookPage},
    {"twitterPage", &AppConfig::twitterPage},
    {"youtubePage", &AppConfig::youtubePage},
    {"catalogueEndpoint", &AppConfig::catalogueEndpoint},
    {"iosStoreLinkForm", &AppConfig::iosStoreLinkForm},
    {"androidStoreLinkForm", &AppConfig::androidStoreLinkForm},
    {"webStoreLinkForm", &AppConfig::webStoreLinkForm},
    {"iosSoftwareLinkForm", &AppConfig::iosSoftwareLinkForm},
    {"providerToken", &AppConfig::providerToken},
    {"renderScale", &AppConfig::renderScale},
};

// Keys come from the file: keep the log line printable and short.
std::string Printable(std::string_view key) {
    return ascii::Printable(key, 64);
}

}  // namespace

AppConfig AppConfig::Load(const std::string& path, const AppConfig& defaults, std::string* error) {
    AppConfig config = defaults;
    // Each call logs, but only the first fills error, and a string that arrives non-empty is left
    // as it is.
    auto report = [&](const std::string& text, LogLevel level = LogLevel::Error) {
        Log::Write(level, "config " + path + ": " + text);
        if (error && error->empty()) *error = text;
    };
    std::string text, readError;
    const files::ReadStatus status = files::Read(path, kMaxConfigBytes, text, &readError);
    if (status != files::ReadStatus::Ok) {
        report("cannot read the file (" + readError + "); using the built-in settings");
        return config;
    }
    nlohmann::json doc;
    // parse_error derives from exception, so its handler has to come first or the byte position
    // would be lost.
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may hold the token.
        report("not valid JSON near byte " + std::to_string(e.byte) + "; using the built-in settings");
        return config;
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double is reported apart from the syntax errors.
        report("not valid JSON (a number out of range); using the built-in settings");
        return config;
    }
    if (!doc.is_object()) {
        report("expected a JSON object of settings; using the built-in settings");
        return config;
    }
    for (const auto& [key, value] : doc.items()) {
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings) {
            if (key == s.key) setting = &s;
        }
        if (!setting) {
            report("unknown setting \"" + Printable(key) + "\" ignored", LogLevel::Warning);
            continue;
        }
        // Numbers are refused too: a scale must be written as "0.5", not 0.5. Its range isn't
        // checked here.
        if (!value.is_string()) {
            report("setting \"" + key + "\" must be a string; keeping the built-in value", LogLevel::Warning);
            continue;
        }
        // An empty string counts as a value and replaces the default.
        config.*(setting->field) = value.get<std::string>();
    }
    return config;
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // With a signed char, a byte such as 0xC3 would be negative and index outside hex;
        // unsigned, it gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Makes one pass over the form and never rescans inserted text. With id = "4/2", "app/id{id}"
// becomes "app/id4%2F2".
std::string AppConfig::Fill(std::string_view form, const std::map<std::string, std::string>& values) {
    std::string out;
    size_t i = 0;
    while (i < form.size()) {
        if (form[i] == '{') {
            const size_t close = form.find('}', i);
            if (close != std::string_view::npos) {
                const auto it = values.find(std::string(form.substr(i + 1, close - i - 1)));
                if (it != values.end()) {
                    out += PercentEncode(it->second);
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unmatched brace or unknown name stays as written, one character at a time, so in
        // "{a{id}" the inner {id} is still found.
        out += form[i++];
    }
    return out;
}

}  // namespace engine
