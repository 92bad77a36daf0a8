/*
 * Turns JSON text into named collections and hands them out as shared pointers to const. Parsing
 * carries on past bad input: a faulty record or entry is skipped with a line in the problems list,
 * and the rest is still read. A lookup that misses remembers the name, which keeps repeated
 * requests from filling the log.
 */
#include "game/kit/LocalizedTextCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace QuobbleKit {

LocalizedTextCatalogue LocalizedTextCatalogue::Parse(std::string_view json,
                                                     std::vector<std::string>* problems) {
    auto problem = [problems](std::string what) {
        if (problems) problems->push_back(std::move(what));
    };
    LocalizedTextCatalogue out;
    // Ordered, so that each entry's records keep the order they are written in.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    // Exceptions are switched off in the parse call, so malformed text arrives here as a discarded
    // value.
    if (root.is_discarded()) {
        problem("texts: not valid JSON");
        return out;
    }
    // A root that is not an object gives the same end iterator as a missing key, so the next test
    // covers both.
    const auto texts = root.is_object() ? root.find("texts") : root.end();
    if (texts == root.end() || !texts->is_object()) {
        problem("texts: expected an object with a \"texts\" object");
        return out;
    }
    for (const auto& [name, entry] : texts->items()) {
        if (!entry.is_object() || entry.empty()) {
            problem("texts: \"" + name + "\" must be an object of language names and texts");
            continue;
        }
        auto collection = std::make_shared<LocalizedTextCollection>();
        for (const auto& [languageName, text] : entry.items()) {
            const auto language = ParseSupportedLanguage(languageName);
            if (!language || !text.is_string()) {
                problem("texts: \"" + name + "\": \"" + languageName + "\" is not a language with a text");
                continue;
            }
            collection->localizations.push_back({*language, text.get<std::string>()});
        }
        // An entry whose records were all rejected is left out, so a collection stored here has at
        // least one record to fall back on.
        if (!collection->localizations.empty()) out.collections_[name] = std::move(collection);
    }
    return out;
}

std::shared_ptr<const LocalizedTextCollection> LocalizedTextCatalogue::Get(std::string_view name) const {
    const auto it = collections_.find(name);
    if (it != collections_.end()) return it->second;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        // The list is mutable so that this const lookup can note the name.
        reported_.emplace_back(name);
        engine::Log::Warning("texts: no text named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

}  // namespace QuobbleKit
