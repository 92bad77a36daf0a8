// The share of the screen's resolution the 3D picture is drawn at (the user interface is always
// drawn at full resolution). Fixed, or chosen automatically: frames that take too long lower
// it a step, a long run of quick frames raises it again, always within [minimum, maximum].
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RenderScale {
public:
    /// A frame's busy time the picture should fit in: 60 frames a second.
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    /// Frames averaged before each decision.
    static constexpr int kWindow = 30;
    static constexpr float kStep = 0.85f;
    static constexpr float kLowest = 0.25f;

    /// The scale the 3D picture is drawn at now.
    float value() const { return value_; }
    bool automatic() const { return automatic_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }

    /// A fixed scale (clamped to [kLowest, 1]); automatic choice stops.
    void SetFixed(float scale);
    /// Chooses automatically from here on, starting at the maximum.
    void SetAutomatic();
    /// The range an automatic choice keeps to (each clamped to [kLowest, 1]; min <= max).
    void SetLimits(float minimum, float maximum);

    /// The busy time of one drawn frame (from its start to the picture handed to the display,
    /// without waits for the display). Stalls of more than a quarter second (loading) are
    /// ignored.
    void NoteFrame(double seconds);

    /// Reads a setting: "auto" or a number from 0.25 to 1. Nothing for anything else.
    struct Setting {
        bool automatic = true;
        float scale = 1.f;
    };
    static std::optional<Setting> Parse(std::string_view text);

private:
    float value_ = 1.f;
    float minimum_ = 0.5f;
    float maximum_ = 1.f;
    bool automatic_ = true;
    int frames_ = 0;
    double sum_ = 0.0;
    int quickWindows_ = 0;
};

}  // namespace engine
