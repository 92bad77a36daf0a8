// Reads JSON that comes from outside (downloads, replies, bundles): never throws, and refuses
// documents nested deeper than a limit. Parsing is not recursive, but writing a value back out
// and walking it are, so a reply nested thousands deep would overflow the stack there.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Objects and arrays nested deeper than this are refused unless told otherwise.
constexpr int kMaxJsonDepth = 64;

/// The document, or a discarded value with `error` (if given) saying why: "not valid JSON" or
/// "nested deeper than N levels".
nlohmann::json ParseJsonText(std::string_view text, std::string* error = nullptr,
                             int maxDepth = kMaxJsonDepth);

}  // namespace engine
