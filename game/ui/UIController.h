// The popup manager: keeps one popup on top and the others waiting beneath it, dims the screen
// behind popups, blurs the 3D cameras while a popup or the title shows (counted requests),
// picks the orientation variants, runs the start sequence after the first title and walks the
// start-popup cycle over launches. It also holds the clips the popups share.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraBlur.h"
#include "engine/ui/Image.h"
#include "game/kit/Singleton.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/PopupUIManagerWindowBase.h"

namespace game {

class QuobbleCurtain;
class InfoWindow;
class LoadingWindow;
class RateThisApp;

class UIController : public QuobbleKit::Singleton<UIController> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Popup = engine::Ref<PopupUIManagerWindowBase>;

    static constexpr const char* kApplicationSessions = "ApplicationSessions";
    static constexpr const char* kLastPopupShowed = "LastPopupShowed";
    static constexpr const char* kLastRateVersion = "LastRateVersion";
    static constexpr float kDimmedAlpha = 0.5f;
    static constexpr float kDimmerSeconds = 0.3f;

    // Set in the scene. Popups that are absent are skipped.
    engine::Ref<QuobbleCurtain> curtain;
    Clip openWindowClip, closeWindowClip;
    Clip parentalGateRightButtonClip, parentalGateWrongButtonClip, parentalGateSuccessClip;
    Clip genericButton;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> moreAppsButton;
    engine::Ref<ParentalGate> parentalGate;
    engine::Ref<InfoWindow> infoTextWindow;
    engine::Ref<LoadingWindow> loadingWindow;
    engine::Ref<RateThisApp> rateThisApp;
    bool debugUIController = false;
    Popup moreAppsPopupPortrait, moreAppsPopupLandscape;
    engine::Ref<ParentalControl> parentalControlPortrait, parentalControlLandscape;
    Popup fullScreenPopupPortrait, fullScreenPopupLandscape;

    std::vector<engine::Ref<engine::CameraBlur>> camerasBlur;
    std::vector<Popup> popupsInStandBy;
    std::vector<Popup> popupsToClose;
    int showingBlurCount = 0;
    bool isShowingGameTitleForFirstTime = true;

    // The variants chosen for the screen's orientation at creation.
    PopupUIManagerWindowBase* moreAppsPopup() const { return moreAppsPopup_.get(); }
    ParentalControl* parentalControl() const { return parentalControl_.get(); }
    PopupUIManagerWindowBase* fullScreenPopup() const { return fullScreenPopup_.get(); }
    /// The popup on top, or null.
    PopupUIManagerWindowBase* actualPopup() const { return actualPopup_.get(); }

    // Called only by the popups' base Show and Close.
    void OnPopupShowed(PopupUIManagerWindowBase* popup);
    /// False, changing nothing, when `popup` is not open: neither on top nor being closed with
    /// the others. A second close of the same popup must not pop the stack again.
    bool OnPopupClosed(PopupUIManagerWindowBase* popup, bool closeOthers);

    void ShowBlur();
    void HideBlur(bool forceHideBlur);
    void AddCameraBlur(engine::CameraBlur* cameraBlur);
    void RemoveCameraBlur(engine::CameraBlur* cameraBlur);

    void ShowBackground();
    void HideBackground();

    void ShowMoreApps();
    /// The start-popup cycle: on even launches from the second one on, the next promotion.
    void ShowStartPopup();
    engine::Routine StartSequence();
    void OnGameStateChanged();

    /// Plays a clip on the sound kit's effect channels (nothing without a kit).
    static void PlaySfx(const Clip& clip);

    void Awake() override;
    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void SetBlurs(bool enabled);
    static void Deactivate(PopupUIManagerWindowBase* popup);

    Popup moreAppsPopup_, fullScreenPopup_;
    engine::Ref<ParentalControl> parentalControl_;
    Popup actualPopup_;
};

}  // namespace game
