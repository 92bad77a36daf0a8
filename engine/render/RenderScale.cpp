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
// A step down is kept only if it won at least this share of what it would win were frames all
// pixels (their time falling with the pixel count)...
constexpr double kWorthwhileShare = 0.4;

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
    judging_ = false;
    hold_ = 0;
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
    if (judging_) {
        // Where the time goes elsewhere (draw calls, the display), a smaller picture only looks
        // worse: undo the step.
        judging_ = false;
        const double pixels = static_cast<double>(stepRatio_) * stepRatio_;
        if (mean > meanBeforeStep_ * (1.0 - kWorthwhileShare * (1.0 - pixels))) {
            value_ = std::min(maximum_, value_ / stepRatio_);
            hold_ = kHoldWindows;
            quickWindows_ = 0;
            return;
        }
    }
    if (hold_ > 0) --hold_;
    if (mean > kBudgetSeconds * kSlowShare) {
        quickWindows_ = 0;
        if (hold_ > 0 || value_ <= minimum_) return;
        meanBeforeStep_ = mean;
        judging_ = true;
        const float lowered = std::max(minimum_, value_ * kStep);
        stepRatio_ = lowered / value_;
        value_ = lowered;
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
