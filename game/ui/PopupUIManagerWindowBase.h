// Base of every popup window: tells the popup manager when it opens and closes, plays the open
// and close sounds, fades and scales the window in and out, and carries the tap lock that the
// popups' buttons respect.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class PopupUIManagerWindowBase : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr float kHiddenScale = 0.9f;

    /// Taken from the window's own object each time it is enabled.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Opens the window on top of the others.
    void Show(bool playSound, float delay);
    /// Closes it; with `closeOthers` the popups waiting beneath it close too. A window that is not
    /// open (closed already, or hidden beneath another) is left alone: false.
    bool Close(bool playSound, float delay, bool closeOthers);
    /// The fade-out alone, without bookkeeping; the object is deactivated when it has faded.
    void Hide(float delay);
    /// The fade-in alone, without bookkeeping.
    void UnHide(float delay);

    bool tapAllowed() const { return isTapAllowed; }
    /// "Name (Class)", as the manager's debug lines print a popup.
    std::string TextForm() const;

    void OnEnable() override;
    void ExportState(engine::StateWriter& out) const override;

protected:
    bool isTapAllowed = false;

private:
    void StopWindowTweens();
};

}  // namespace game
