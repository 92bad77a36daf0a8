#include "engine/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

float Clamp(float scale) {
    return std::clamp(scale, RenderScale::kLowest, 1.f);
}

// Windows averaging under this share of the budget count towards a step up...
constexpr double kQuickShare = 0.55;
// ...after this many in a row, so the scale does not swing back and forth.
constexpr int kQuickWindowsToRise = 4;
// Averages over this share of the budget lower the scale.
constexpr double kSlowShare = 1.1;
constexpr double kStallSeconds = 0.25;

}  // namespace

void RenderScale::SetFixed(float scale) {
    automatic_ = false;
    value_ = Clamp(std::isfinite(scale) ? scale : 1.f);
}

void RenderScale::SetAutomatic() {
    automatic_ = true;
    value_ = maximum_;
    frames_ = 0;
    sum_ = 0.0;
    quickWindows_ = 0;
}

void RenderScale::SetLimits(float minimum, float maximum) {
    minimum_ = Clamp(minimum);
    maximum_ = std::max(minimum_, Clamp(maximum));
    if (automatic_) value_ = std::clamp(value_, minimum_, maximum_);
}

void RenderScale::NoteFrame(double seconds) {
    if (!automatic_ || !(seconds >= 0.0) || seconds > kStallSeconds) return;
    sum_ += seconds;
    if (++frames_ < kWindow) return;
    const double mean = sum_ / frames_;
    frames_ = 0;
    sum_ = 0.0;
    if (mean > kBudgetSeconds * kSlowShare) {
        value_ = std::max(minimum_, value_ * kStep);
        quickWindows_ = 0;
    } else if (mean < kBudgetSeconds * kQuickShare) {
        if (++quickWindows_ >= kQuickWindowsToRise) {
            value_ = std::min(maximum_, value_ / kStep);
            quickWindows_ = 0;
        }
    } else {
        quickWindows_ = 0;
    }
}

std::optional<RenderScale::Setting> RenderScale::Parse(std::string_view text) {
    if (text == "auto") return Setting{};
    float v = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < kLowest || v > 1.f)
        return std::nullopt;
    return Setting{false, v};
}

}  // namespace engine
