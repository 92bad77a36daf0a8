/*
 * Runs one tap-counting challenge at a time. Opening draws a colour and a count, writes them into
 * the instruction and hands over to the base window, which unlocks the taps. Lock taps count down
 * until the gate is passed, while a wrong lock or a miss closes it. The inherited isTapAllowed is
 * cleared as soon as the outcome is known, so later taps are dropped. A pass closes the window
 * after a delay and then runs the stored action; other closings reach OnDisable, which starts the
 * rest period.
 */
#include "game/ui/ParentalGate.h"

#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/PropertyTweens.h"
#include "game/ui/UIController.h"
#include "game/ui/UIServices.h"
#include "game/ui/UITweens.h"

namespace game {

// The order is shared: an index here is also the column in ColorsText, and Progress maps the same
// three positions to the pink, yellow and green fills.
const std::array<const char*, 3> ParentalGate::colors = {"Pink", "Yellow", "Green"};

const std::array<std::array<const char*, 3>, 3> ParentalGate::ColorsText = {{
    {"pink", "yellow", "green"},
    {"rosa", "amarillo", "verde"},
    {"rosa", "amarelo", "verde"},
}};

// The colour goes after the first piece and the count after the second, so "Pink" with 3 reads
// "Tap the pink lock 3 times to continue". Spaces belong to the pieces, as SetText adds none.
const std::array<std::array<const char*, 4>, 3> ParentalGate::InstructionsText = {{
    {"Tap the ", " lock ", " times", " to continue"},
    {"Pulsa el candado ", " ", " veces", " para continuar"},
    {"Toque o cadeado ", " ", " vezes", " para continuar"},
}};

namespace {

// An unknown colour falls back to column 0, pink.
int ColorColumn(const std::string& color) {
    for (size_t i = 0; i < ParentalGate::colors.size(); ++i)
        if (color == ParentalGate::colors[i]) return static_cast<int>(i);
    return 0;
}

// Rows must match both text tables; a language without a row of its own reads the English one.
int LanguageRow(QuobbleKit::SupportedLanguage language) {
    switch (language) {
        case QuobbleKit::SupportedLanguage::Spanish:
            return 1;
        case QuobbleKit::SupportedLanguage::Portuguese:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

bool ParentalGate::isResting() const {
    // The comparison is strict: with a rest of 3 seconds, a gate disabled at time 10 refuses until
    // 13 and opens at 13 exactly.
    return context().clock().time() < restUntil_;
}

bool ParentalGate::Show(const std::string& reason, Action onSuccess) {
    // Refusing comes before anything is stored, so a call during the rest leaves the earlier
    // reason and action untouched.
    if (isResting()) return false;
    onParentalGateSuccess = std::move(onSuccess);
    parentalGateReason = reason;
    for (engine::Image* fill :
         {pinkButtonProgress.get(), yellowButtonProgress.get(), greenButtonProgress.get()})
        if (fill) {
            // A fill still animating from the last challenge would overwrite the zero set here.
            UITweens::KillTweens(*fill);
            fill->fillAmount = 0.f;
        }
    parentalGateSuccees = false;
    // The challenge must be drawn before SetText, which reads the colour and the count.
    SetChallenge();
    SetText();
    wasShown_ = true;
    PopupUIManagerWindowBase::Show(true, 0.f);
    return true;
}

void ParentalGate::SetChallenge() {
    engine::Random& random = context().random();
    selectedColor = colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
    // The upper bound is exclusive, hence the + 1: Range(3, 5) gives 3 or 4. The original count is
    // kept for the text and the fill share while the other runs down.
    remainingTaps = originalRemainingTaps = random.Range(kMinTaps, kMaxTaps + 1);
}

void ParentalGate::SetText() {
    engine::Text* label = instructionsLabel.get();
    if (!label) return;
    const int row = LanguageRow(UIServices::Language());
    const auto& pieces = InstructionsText[static_cast<size_t>(row)];
    label->text = std::string(pieces[0]) + kHighlightOpen +
                  ColorsText[static_cast<size_t>(row)][static_cast<size_t>(ColorColumn(selectedColor))] +
                  pieces[1] + std::to_string(originalRemainingTaps) + pieces[2] + kHighlightClose + pieces[3];
}

engine::Image* ParentalGate::Progress(const std::string& lockColor) const {
    if (lockColor == colors[0]) return pinkButtonProgress.get();
    if (lockColor == colors[1]) return yellowButtonProgress.get();
    if (lockColor == colors[2]) return greenButtonProgress.get();
    return nullptr;
}

void ParentalGate::OnLockTap(const std::string& lockColor) {
    if (!isTapAllowed) return;
    if (lockColor != selectedColor) {
        FailChallenge();
        return;
    }
    --remainingTaps;
    // On the last tap this locks further taps and schedules the close, yet the highlight below
    // still runs, so the fill reaches its full amount.
    CheckIfParentalGateSucceeded();
    HighlightLock(lockColor);
    if (const UIController* ui = UIController::instance())
        UIController::PlaySfx(ui->parentalGateRightButtonClip);
}

void ParentalGate::OnMissTap() {
    if (!isTapAllowed || !wrongTapEndsChallenge) return;
    FailChallenge();
}

void ParentalGate::HighlightLock(const std::string& lockColor) {
    engine::Image* fill = Progress(lockColor);
    if (!fill || originalRemainingTaps <= 0) return;
    UITweens::KillTweens(*fill);
    // The share of taps done: with 4 asked and 1 left, 0.25 * 3 fills the lock to 0.75.
    const float amount = (1.f / static_cast<float>(originalRemainingTaps)) *
                         static_cast<float>(originalRemainingTaps - remainingTaps);
    engine::tween::Fill(*fill, amount, kFillSeconds).SetEase(engine::Ease::InOutQuad);
}

void ParentalGate::FailChallenge() {
    // As a wrong tap always did: the fills empty and the wrong sound plays. Then, unlike a
    // retry that a random tapper would eventually win, the challenge is over.
    for (engine::Image* fill :
         {pinkButtonProgress.get(), yellowButtonProgress.get(), greenButtonProgress.get()})
        if (fill) {
            UITweens::KillTweens(*fill);
            engine::tween::Fill(*fill, 0.f, kFillSeconds).SetEase(engine::Ease::InOutQuad);
        }
    remainingTaps = originalRemainingTaps;
    isTapAllowed = false;
    if (const UIController* ui = UIController::instance())
        UIController::PlaySfx(ui->parentalGateWrongButtonClip);
    PostEvent(kClosedEvent);
    // The popups beneath stay open. When the fade ends the object is deactivated with
    // parentalGateSuccees still false, so OnDisable starts the rest.
    Close(true, 0.f, false);
}

void ParentalGate::CheckIfParentalGateSucceeded() {
    if (remainingTaps > 0) return;
    isTapAllowed = false;
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->parentalGateSuccessClip);
    PostEvent(kSuccessEvent);
    // Set before the close, because OnDisable reads it to tell a pass from a dismissal.
    parentalGateSuccees = true;
    // The 0.4 second wait leaves time for the last fill animation of 0.3 seconds to finish.
    Invoke("CloseAfterSuccess", kCloseAfterSuccessSeconds, [this] {
        // Only a close that finds the gate still open leads on to the action.
        if (!Close(false, 0.f, parentalGateSuccees)) return;
        // Copied out of the member, so the delayed call keeps this challenge's action even if
        // another Show stores a new one meanwhile.
        Action action = onParentalGateSuccess;
        Invoke("ActAfterSuccess", kActionAfterCloseSeconds, [action] {
            if (action) action();
        });
    });
}

void ParentalGate::OnCloseButtonTap() {
    // Also ignores the button between a pass and the delayed close, so a passed gate cannot be
    // reported as closed by the user.
    if (!isTapAllowed) return;
    isTapAllowed = false;
    if (const UIController* ui = UIController::instance()) UIController::PlaySfx(ui->closeWindowClip);
    PostEvent(kClosedEvent);
    Close(true, 0.f, false);
}

void ParentalGate::PostEvent(const char* name) const {
    UIServices::Post(name, {{kReasonParameter, parentalGateReason}});
}

void ParentalGate::OnDisable() {
    // Closed without being passed, by any way out: the gate rests before it opens again.
    if (wasShown_ && !parentalGateSuccees) restUntil_ = context().clock().time() + restSeconds;
    // Cleared so that a later disable without a new Show does not start another rest.
    wasShown_ = false;
}

void ParentalGate::ExportState(engine::StateWriter& out) const {
    PopupUIManagerWindowBase::ExportState(out);
    out.Field("parentalGateReason", parentalGateReason);
    out.Field("selectedColor", selectedColor);
    out.Field("remainingTaps", remainingTaps);
    out.Field("originalRemainingTaps", originalRemainingTaps);
    out.Field("parentalGateSuccees", parentalGateSuccees);
    out.Field("instruction", instructionsLabel ? instructionsLabel->text : std::string());
    out.Field("resting", isResting());
}

}  // namespace game
