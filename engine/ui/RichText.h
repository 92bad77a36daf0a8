// Rich-text colour tags of texts and log lines: `<color=#rrggbb>`, `<color=#rrggbbaa>` and
// `<color=name>`, closed by `</color>`, nested. A tag that is not one of these stays as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A piece of text drawn in one colour.
struct RichTextRun {
    std::string text;
    Color color;
    bool tagged = false;  // coloured by a tag rather than the text's own colour

    bool operator==(const RichTextRun&) const = default;
};

namespace RichText {

/// Splits `text` into runs of one colour, `base` outside every tag. Adjacent runs have
/// different colours; empty runs are left out. A tag left open colours the rest of the text.
std::vector<RichTextRun> Parse(std::string_view text, const Color& base);

/// The text without its recognised tags.
std::string Strip(std::string_view text);

/// Reads "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "green", ...; any case).
bool ParseColor(std::string_view value, Color& out);

}  // namespace RichText
}  // namespace engine
