/*
 * Splits text at recognised colour tags. Walk scans the text once, passing plain pieces to one
 * callback and colour changes to another; Parse builds runs from both, while Strip keeps just the
 * text. OpenTag relies on ParseColor to accept the colour, so a tag with an unknown one stays in
 * the output as typed. A stack of open colours lets a closing tag return to the enclosing colour.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>

namespace engine::RichText {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The names rich text commonly accepts, with their usual values.
constexpr std::array<NamedColor, 22> kNamed{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values other than EOF, and a plain
    // char above 127 can be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// An opening tag "<color=...>" at the start of `s`: its length and colour.
bool OpenTag(std::string_view s, size_t& length, Color& color) {
    constexpr std::string_view kOpen = "<color=";
    if (!StartsWithIgnoreCase(s, kOpen)) return false;
    const size_t close = s.find('>');
    if (close == std::string_view::npos) return false;
    std::string_view value = s.substr(kOpen.size(), close - kOpen.size());
    // Quotes come off only as a matching pair; the size check keeps a lone quote from serving as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!ParseColor(value, color)) return false;
    length = close + 1;
    return true;
}

constexpr std::string_view kCloseTag = "</color>";

// Text before a tag is flushed before onColor runs, so a callback can apply the colour it last
// received to the piece it is given.
template <class OnText, class OnColor>
void Walk(std::string_view text, const Color& base, OnText onText, OnColor onColor) {
    std::vector<Color> stack;
    size_t plainStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) {
        if (end > plainStart) onText(text.substr(plainStart, end - plainStart));
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        size_t length = 0;
        Color color;
        if (OpenTag(rest, length, color)) {
            flush(i);
            stack.push_back(color);
            onColor(color, true);
        } else if (!stack.empty() && StartsWithIgnoreCase(rest, kCloseTag)) {
            // A close with nothing open is shown as typed.
            flush(i);
            length = kCloseTag.size();
            stack.pop_back();
            if (stack.empty())
                onColor(base, false);
            else
                onColor(stack.back(), true);
        } else {
            // Steps past the '<' alone and leaves plainStart behind, so the character joins the
            // next flushed piece and a real tag right after it is still found.
            ++i;
            continue;
        }
        i += length;
        plainStart = i;
    }
    flush(text.size());
}

}  // namespace

// Writes out only when the value parses; a failure leaves it untouched.
bool ParseColor(std::string_view value, Color& out) {
    if (value.empty()) return false;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
        std::array<int, 8> d{};
        for (size_t k = 0; k < hex.size(); ++k)
            if ((d[k] = HexDigit(hex[k])) < 0) return false;
        if (hex.size() == 3) {
            // One digit stands for itself doubled: 8 becomes 8 * 17 = 136, which is 0x88.
            out = {d[0] * 17 / 255.f, d[1] * 17 / 255.f, d[2] * 17 / 255.f, 1.f};
            return true;
        }
        // For "#FF8000", byte(1) reads digits 2 and 3: (8 * 16 + 0) / 255, about 0.5.
        auto byte = [&](size_t k) { return (d[2 * k] * 16 + d[2 * k + 1]) / 255.f; };
        out = {byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.f};
        return true;
    }
    for (const NamedColor& n : kNamed)
        if (EqualsIgnoreCase(value, n.name)) {
            out = Color::Hex(n.rgb);
            return true;
        }
    return false;
}

// Two red stretches "a" and "b" with nothing between them become one run "ab". A tag that repeats
// the base colour still starts its own run, because tagged differs.
std::vector<RichTextRun> Parse(std::string_view text, const Color& base) {
    std::vector<RichTextRun> runs;
    Color current = base;
    bool tagged = false;
    Walk(
        text, base,
        [&](std::string_view piece) {
            if (!runs.empty() && runs.back().color == current && runs.back().tagged == tagged)
                runs.back().text.append(piece);
            else
                runs.push_back({std::string(piece), current, tagged});
        },
        [&](const Color& c, bool isTagged) {
            current = c;
            tagged = isTagged;
        });
    return runs;
}

std::string Strip(std::string_view text) {
    std::string out;
    // The base colour plays no part here, as the colour callback does nothing.
    Walk(
        text, Color{}, [&](std::string_view piece) { out.append(piece); }, [](const Color&, bool) {});
    return out;
}

}  // namespace engine::RichText
