/*
 * Parses the game's text data on the first request and answers every lookup by name from that one
 * catalogue.
 */
#include "content/Texts.h"

#include <string>
#include <vector>

#include "content/ContentData.h"
#include "engine/core/Log.h"

namespace content {

const QuobbleKit::LocalizedTextCatalogue& Texts() {
    // A local static, so even simultaneous first calls parse and log only once.
    static const QuobbleKit::LocalizedTextCatalogue catalogue = [] {
        std::vector<std::string> problems;
        auto parsed = QuobbleKit::LocalizedTextCatalogue::Parse(data::Texts, &problems);
        for (const std::string& p : problems) engine::Log::Error(p);
        return parsed;
    }();
    return catalogue;
}

std::shared_ptr<const QuobbleKit::LocalizedTextCollection> Text(std::string_view name) {
    return Texts().Get(name);
}

}  // namespace content
