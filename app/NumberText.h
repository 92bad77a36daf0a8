// Strict reading of numbers from command lines and scripts: the whole text must be the number,
// and non-finite values are refused.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace app {

// One leading '+' is dropped first because from_chars does not accept it, so "+7" gives 7. A text
// such as "12x" fails because parsing stops before its end, and a value too large for int fails
// through ec; in both cases `out` keeps its old value.
inline bool ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

inline bool ParseUint64(std::string_view text, uint64_t& out) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// The fixed format takes no exponent, so "1e3" stops at the 'e' and fails. from_chars does read
// "inf" and "nan", which is why isfinite is checked as well.
inline bool ParseDouble(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace app
