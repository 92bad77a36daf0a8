// The popup in front of every grown-up action: three coloured locks and an instruction to tap
// one of them three or four times. Any other tap while it asks ends the challenge as a
// dismissal, and after a dismissal the gate stays shut for a few seconds, so a toddler tapping
// at random practically never passes while a reading adult passes at the first try. On success
// it closes itself with every popup waiting beneath it, then runs the caller's action.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class ParentalGate : public PopupUIManagerWindowBase {
public:
    using Action = std::function<void()>;

    static constexpr int kMinTaps = 3;
    static constexpr int kMaxTaps = 4;
    static constexpr float kFillSeconds = 0.3f;
    static constexpr float kCloseAfterSuccessSeconds = 0.4f;
    static constexpr float kActionAfterCloseSeconds = 0.1f;
    static constexpr const char* kHighlightOpen = "<color=#9f6cfa>";
    static constexpr const char* kHighlightClose = "</color>";
    static constexpr const char* kSuccessEvent = "ParentalGateSuccess";
    static constexpr const char* kClosedEvent = "ParentalGateClosedByUser";
    static constexpr const char* kReasonParameter = "GateReason";

    static const std::array<const char*, 3> colors;
    /// Colour words by language row (English, Spanish, Portuguese) and colour column.
    static const std::array<std::array<const char*, 3>, 3> ColorsText;
    /// Instruction pieces by language row.
    static const std::array<std::array<const char*, 4>, 3> InstructionsText;

    // Set in the scene.
    engine::Ref<engine::Text> instructionsLabel;
    engine::Ref<engine::Image> pinkButtonProgress, yellowButtonProgress, greenButtonProgress;
    /// A tap that is not on the asked lock ends the challenge. Off, a wrong lock only starts the
    /// count again and taps beside the locks do nothing, which a random tapper passes in minutes.
    bool wrongTapEndsChallenge = true;
    /// How long the gate refuses to open after it was closed without being passed.
    double restSeconds = 3.0;

    Action onParentalGateSuccess;
    std::string parentalGateReason;
    std::string selectedColor;
    int remainingTaps = 0;
    int originalRemainingTaps = 0;
    bool parentalGateSuccees = false;

    /// Opens with a fresh challenge; false, and nothing happens, while the gate rests.
    bool Show(const std::string& reason, Action onSuccess);
    /// From the three lock buttons: "Pink", "Yellow" or "Green".
    void OnLockTap(const std::string& lockColor);
    /// From the rest of the gate: a tap that hit no lock.
    void OnMissTap();
    void OnCloseButtonTap();

    bool isResting() const;

    void OnDisable() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void SetChallenge();
    void SetText();
    void HighlightLock(const std::string& lockColor);
    void CheckIfParentalGateSucceeded();
    /// A wrong lock or a miss: the fills empty, the wrong sound, and the challenge ends.
    void FailChallenge();
    void PostEvent(const char* name) const;
    engine::Image* Progress(const std::string& lockColor) const;

    bool wasShown_ = false;
    double restUntil_ = -1.0;
};

}  // namespace game
