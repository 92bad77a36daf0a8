/*
 * Keeps one popup on top of a stack of waiting ones and matches the dimmer and camera blur to it.
 * Showing a popup hides the current top and pushes it to stand-by; closing the top brings the
 * latest waiting one back. Each popup that joins the stack adds one blur request and each accepted
 * close gives one back, while the title state adds its own. Awake must run first, since the chosen
 * orientation variants and the emptied lists are used by the rest. Game state changes then drive
 * the blur and, once, the start sequence.
 */
#include "game/ui/UIController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Ease.h"
#include "game/app/GameManager.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/RateThisApp.h"
#include "game/ui/UITweens.h"

namespace game {

void UIController::Awake() {
    camerasBlur.clear();
    popupsInStandBy.clear();
    popupsToClose.clear();
    const engine::Screen& screen = context().screen();
    const bool portrait = screen.height > screen.width;
    fullScreenPopup_ = portrait ? fullScreenPopupPortrait : fullScreenPopupLandscape;
    moreAppsPopup_ = portrait ? moreAppsPopupPortrait : moreAppsPopupLandscape;
    parentalControl_ = portrait ? parentalControlPortrait : parentalControlLandscape;
    // Starts as the portrait set and is swapped when the screen is taller than wide, so the
    // variants not chosen are switched off. A square screen counts as landscape.
    PopupUIManagerWindowBase* unused[] = {fullScreenPopupPortrait.get(), moreAppsPopupPortrait.get(),
                                          parentalControlPortrait.get()};
    if (portrait) {
        unused[0] = fullScreenPopupLandscape.get();
        unused[1] = moreAppsPopupLandscape.get();
        unused[2] = parentalControlLandscape.get();
    }
    for (PopupUIManagerWindowBase* popup : unused) Deactivate(popup);
    if (GameManager* manager = GameManager::instance(); manager && !manager->allowDebug)
        debugUIController = false;
}

void UIController::Start() {
    Deactivate(moreAppsPopup());
    Deactivate(parentalControl());
    Deactivate(parentalGate.get());
    Deactivate(fullScreenPopup());
    Deactivate(infoTextWindow.get());
    Deactivate(loadingWindow.get());
    Deactivate(rateThisApp.get());
    // Blurs the registered cameras without raising showingBlurCount, so the first HideBlur that
    // leaves no request turns it off again.
    SetBlurs(true);
    if (GameManager* manager = GameManager::instance())
        manager->gameStateChanged.Add(this, &UIController::OnGameStateChanged);
}

void UIController::Deactivate(PopupUIManagerWindowBase* popup) {
    if (popup) popup->gameObject().SetActive(false);
}

void UIController::PlaySfx(const Clip& clip) {
    GameManager* manager = GameManager::instance();
    if (QuobbleKit::SoundKit* kit = manager ? manager->soundKit.get() : nullptr)
        kit->PlayClip(clip, QuobbleKit::SoundKitChannel::SFX_CHANNEL);
}

// Showing the popup that is already on top changes neither stack nor blur count, so it still needs
// just one close.
void UIController::OnPopupShowed(PopupUIManagerWindowBase* popup) {
    if (debugUIController)
        engine::Log::Info("<color=green>UIController Event - Popup Showed : " + popup->TextForm() +
                          "</color>");
    PopupUIManagerWindowBase* top = actualPopup();
    if (!top) {
        ShowBackground();
        ShowBlur();
    } else if (top != popup) {
        popupsInStandBy.emplace_back(top);
        top->Hide(0.f);
        ShowBlur();
    }
    actualPopup_ = popup;
}

// With A waiting under B the blur count is 2. Closing B restores A, leaves the dimmer up and drops
// the count to 1; closing A then fades the dimmer and reaches 0.
bool UIController::OnPopupClosed(PopupUIManagerWindowBase* popup, bool closeOthers) {
    const bool closingWithOthers = std::any_of(popupsToClose.begin(), popupsToClose.end(),
                                               [popup](const Popup& p) { return p == popup; });
    if (popup != actualPopup() && !closingWithOthers) return false;
    if (debugUIController)
        engine::Log::Info("<color=green>UIController Event - Popup Closed " + popup->TextForm() + "</color>");
    actualPopup_ = nullptr;
    // Popups destroyed meanwhile count as absent.
    std::erase_if(popupsInStandBy, [](const Popup& p) { return !p; });
    if (!popupsInStandBy.empty() && !closeOthers) {
        PopupUIManagerWindowBase* restored = popupsInStandBy.back().get();
        actualPopup_ = restored;
        restored->UnHide(0.f);
        popupsInStandBy.pop_back();
    } else {
        if (closeOthers) {
            // The waiting popups move to popupsToClose before any is closed. Their own calls back
            // into this method then pass the check at the top although none is the top popup, and
            // find stand-by empty, so no popup is restored midway.
            popupsToClose = popupsInStandBy;
            if (debugUIController)
                for (const Popup& p : popupsToClose) engine::Log::Info(p->gameObject().name);
            popupsInStandBy.clear();
            for (const Popup& p : popupsToClose)
                if (PopupUIManagerWindowBase* other = p.get()) other->Close(true, 0.f, false);
            popupsToClose.clear();
        }
        HideBackground();
    }
    HideBlur(false);
    return true;
}

void UIController::SetBlurs(bool enabled) {
    for (const auto& blur : camerasBlur)
        if (engine::CameraBlur* b = blur.get()) b->SetEnabled(enabled);
}

// Only the step from 0 to 1 touches the cameras; later requests are just counted.
void UIController::ShowBlur() {
    if (++showingBlurCount == 1) SetBlurs(true);
}

// Forcing drops all outstanding requests at once. The reset to 0 also absorbs a surplus call: from
// 0 the count would go to -1, and the next ShowBlur would then reach 0 and not switch the blur on.
void UIController::HideBlur(bool forceHideBlur) {
    --showingBlurCount;
    if (showingBlurCount > 0 && !forceHideBlur) return;
    SetBlurs(false);
    showingBlurCount = 0;
}

void UIController::AddCameraBlur(engine::CameraBlur* cameraBlur) {
    if (!cameraBlur) return;
    camerasBlur.emplace_back(cameraBlur);
    // A camera that registers while a popup is open takes on the current blur at once, as ShowBlur
    // acts only on the first request.
    cameraBlur->SetEnabled(showingBlurCount > 0);
}

void UIController::RemoveCameraBlur(engine::CameraBlur* cameraBlur) {
    if (!cameraBlur) return;
    cameraBlur->SetEnabled(false);
    // Entries whose camera has been destroyed are dropped in the same pass.
    std::erase_if(camerasBlur, [cameraBlur](const auto& b) { return b.get() == cameraBlur || !b; });
}

void UIController::ShowBackground() {
    engine::Image* dimmer = background.get();
    if (!dimmer) return;
    // Stops a fade-out still running from HideBackground; its completion would otherwise
    // deactivate the dimmer just shown.
    UITweens::KillTweens(*dimmer);
    dimmer->gameObject().SetActive(true);
    UITweens::FadeGraphic(*dimmer, kDimmedAlpha, kDimmerSeconds, engine::Ease::OutQuad);
}

void UIController::HideBackground() {
    engine::Image* dimmer = background.get();
    if (!dimmer) return;
    UITweens::KillTweens(*dimmer);
    // The callback runs after the fade, when the object may be gone, so it holds a Ref and checks
    // it instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> object(&dimmer->gameObject());
    UITweens::FadeGraphic(*dimmer, 0.f, kDimmerSeconds, engine::Ease::OutQuad, 0.f, [object] {
        if (engine::GameObject* g = object.get()) g->SetActive(false);
    });
}

void UIController::ShowMoreApps() {
    if (PopupUIManagerWindowBase* popup = moreAppsPopup()) popup->Show(true, 0.f);
}

void UIController::OnGameStateChanged() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    switch (manager->gameState()) {
        case GameState::Intro:
        case GameState::Playing:
            // Play starts with sharp cameras, however many requests were still counted.
            HideBlur(true);
            break;
        case GameState::GameTitle:
            ShowBlur();
            if (isShowingGameTitleForFirstTime) {
                isShowingGameTitleForFirstTime = false;
                StartRoutine(StartSequence());
            }
            break;
        case GameState::Paused:
            break;
    }
}

// Waits one second, lets the curtain go, then waits two more before a start popup may appear.
engine::Routine UIController::StartSequence() {
    co_await engine::Seconds(1.0);
    if (QuobbleCurtain* c = curtain.get()) c->HideWithDelay();
    co_await engine::Seconds(2.0);
    ShowStartPopup();
}

void UIController::ShowStartPopup() {
    engine::Preferences* prefs = context().Get<engine::Preferences>();
    if (!prefs) return;
    // The count is read before this launch is added: stored values 0 and 1 show nothing, while 2,
    // 4, 6 and so on take a step of the cycle.
    const int sessions = prefs->GetInt(kApplicationSessions, 0);
    if (sessions >= 1 && sessions % 2 == 0) {
        const int step = prefs->GetInt(kLastPopupShowed, 0);
        int next = 0;
        switch (step) {
            case 0: {
                const engine::Application* app = context().Get<engine::Application>();
                if (app && prefs->GetString(kLastRateVersion) == app->version()) ShowMoreApps();
                next = 1;
                break;
            }
            case 1:
                ShowMoreApps();
                next = 2;
                break;
            case 2:
                if (PopupUIManagerWindowBase* popup = fullScreenPopup()) popup->Show(true, 0.f);
                next = 0;
                break;
            default:
                // Brings a stored step outside the cycle back into it: 7, for example, becomes 0.
                next = step + 1 >= 3 ? 0 : step + 1;
                break;
        }
        prefs->SetInt(kLastPopupShowed, next);
    }
    // Stops counting at the largest int, where adding one would overflow.
    if (sessions < std::numeric_limits<int>::max()) prefs->SetInt(kApplicationSessions, sessions + 1);
}

void UIController::ExportState(engine::StateWriter& out) const {
    out.Field("top", actualPopup() ? actualPopup()->gameObject().name : std::string());
    out.Begin("standBy", true);
    for (const Popup& p : popupsInStandBy)
        if (p) out.Field("", p->gameObject().name);
    out.End();
    out.Field("blurCount", showingBlurCount);
    out.Field("isShowingGameTitleForFirstTime", isShowingGameTitleForFirstTime);
    out.Field("dimmer", background && background->gameObject().activeSelf());
}

}  // namespace game
