/*
 * Parses with a callback that watches nesting, and turns both bad syntax and excess depth into a
 * discarded value.
 */
#include "engine/platform/JsonText.h"

namespace engine {

nlohmann::json ParseJsonText(std::string_view text, std::string* error, int maxDepth) {
    bool tooDeep = false;
    const auto depthCheck = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost container has depth 0, so with maxDepth 2 "[[1]]" passes and "[[[1]]]" is
        // refused.
        if (opens && depth >= maxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json doc = nlohmann::json::parse(text, depthCheck, false);
    // Tested first, because the callback's refusals may leave a partly filled or discarded
    // document that must not be returned or called invalid JSON.
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (doc.is_discarded() && error) *error = "not valid JSON";
    return doc;
}

}  // namespace engine
