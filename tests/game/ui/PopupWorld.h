// A main scene in miniature for popup tests: the game manager with a sound kit, the popup
// manager with a dimmer, a curtain, a camera blur, and plain popups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/CameraBlur.h"
#include "engine/runtime/TestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/app/GameManager.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/UIController.h"

namespace popup_test {

// Adds nothing to the base class, so the stack tests see only the behaviour that popups share.
class Window : public game::PopupUIManagerWindowBase {};

// Sets the size alone and leaves the other options at their defaults. It serves tests that need a
// given orientation, such as 720 by 1280 for portrait.
inline engine::EngineOptions Screen(int width, int height) {
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// The constructor builds the whole scene and runs one frame, so a test body starts after the
// first-frame work is done. The raw pointers refer to objects created in the engine held here and
// must not outlive the world.
struct PopupWorld {
    /// Adds to the interface before it wakes.
    using Build = std::function<void(PopupWorld&, engine::GameObject& userInterface)>;

    engine::test::TestEngine t;
    game::GameManager* manager = nullptr;
    QuobbleKit::SoundKit* sound = nullptr;
    game::UIController* ui = nullptr;
    game::QuobbleCurtain* curtain = nullptr;
    engine::Image* dimmer = nullptr;
    engine::CameraBlur* blur = nullptr;
    Window *a = nullptr, *b = nullptr, *c = nullptr;
    Window *moreAppsPortrait = nullptr, *moreAppsLandscape = nullptr;
    Window *fullScreenPortrait = nullptr, *fullScreenLandscape = nullptr;
    std::shared_ptr<const engine::AudioClip> openClip = Clip("OpenWindow"), closeClip = Clip("CloseWindow");

    // 800 samples on one channel at 8000 a second last 0.1 s. The name matters, because Playing
    // recognises a clip by it.
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, std::vector<float>(800, 0.1f), 1, 8000);
    }

    template <class W = Window>
    W* MakeWindow(engine::GameObject& parent, const std::string& name) {
        // The canvas group goes on before the window component, so it is already there when the
        // window looks for it. The new object is left switched on; hiding it is up to the first
        // frame or the caller.
        engine::GameObject& g = t.Create(name, &parent);
        g.AddComponent<engine::CanvasGroup>();
        return &g.AddComponent<W>();
    }

    explicit PopupWorld(engine::EngineOptions options = {}, const Build& build = {}) : t(options) {
        engine::GameObject& root = t.Create("GameManager");
        // Components are added under an inactive root so that none of them wakes while the
        // references between them are still null. The root is switched on only at the end, when
        // the wiring is complete.
        root.SetActive(false);
        manager = &root.AddComponent<game::GameManager>();
        sound = &t.Create("SoundKit", &root).AddComponent<QuobbleKit::SoundKit>();
        manager->soundKit = sound;
        manager->languageKit = &t.Create("LanguageKit", &root).AddComponent<QuobbleKit::LanguageKit>();
        manager->analyticsKit = &t.Create("AnalyticsKit", &root).AddComponent<QuobbleKit::AnalyticsKit>();

        engine::GameObject& uiRoot = t.Create("UserInterface");
        // Kept inactive for the same reason, but never switched on here: the manager receives this
        // root through its userInterface field.
        uiRoot.SetActive(false);
        manager->userInterface = &uiRoot;
        ui = &uiRoot.AddComponent<game::UIController>();
        ui->openWindowClip = openClip;
        ui->closeWindowClip = closeClip;
        dimmer = &t.Create("Background", &uiRoot).AddComponent<engine::Image>();
        dimmer->color.a = 0.f;
        dimmer->gameObject().SetActive(false);
        ui->background = dimmer;

        engine::GameObject& curtainObject = t.Create("Curtain", &uiRoot);
        curtain = &curtainObject.AddComponent<game::QuobbleCurtain>();
        engine::GameObject& shape = t.Create("Shape", &curtainObject);
        curtain->curtainRootGroup = &shape;
        curtain->partsToBeColored.emplace_back(&shape.AddComponent<engine::Image>());
        curtain->starBackground = &t.Create("Stars", &shape).AddComponent<engine::Image>();
        curtain->logo = &t.Create("Logo", &shape).AddComponent<engine::Image>();
        ui->curtain = curtain;

        a = MakeWindow(uiRoot, "A");
        b = MakeWindow(uiRoot, "B");
        c = MakeWindow(uiRoot, "C");
        // Both orientation variants of each popup exist, so a test can check which one is picked
        // and that the other stays hidden.
        moreAppsPortrait = MakeWindow(uiRoot, "MoreAppsPortrait");
        moreAppsLandscape = MakeWindow(uiRoot, "MoreAppsLandscape");
        fullScreenPortrait = MakeWindow(uiRoot, "FullScreenPortrait");
        fullScreenLandscape = MakeWindow(uiRoot, "FullScreenLandscape");
        ui->moreAppsPopupPortrait = moreAppsPortrait;
        ui->moreAppsPopupLandscape = moreAppsLandscape;
        ui->fullScreenPopupPortrait = fullScreenPortrait;
        ui->fullScreenPopupLandscape = fullScreenLandscape;

        engine::GameObject& camera = t.Create("Main Camera");
        blur = &camera.AddComponent<engine::CameraBlur>();
        // The hook runs when the standard parts are wired but before anything wakes, so what it
        // adds goes through the same first frame as the rest.
        if (build) build(*this, uiRoot);

        // A static value survives from one world to the next in the same process. Resetting it
        // before the scene wakes keeps tests independent of their order.
        game::QuobbleCurtain::colorIndex = 0;
        root.SetActive(true);
        t.StepFrames(1);
    }

    // Clips are 0.1 s long: plays made in one frame sit on separate channels until then.
    int Playing(const std::string& clip) const {
        int n = 0;
        // A channel counts only while it is playing a clip of this name, so two overlapping plays
        // give 2 and a finished one gives 0.
        for (const auto& ch : sound->sfxChannels)
            if (ch->isPlaying() && ch->clip() && ch->clip()->name() == clip) ++n;
        return n;
    }
    int OpenSounds() const { return Playing("OpenWindow"); }
    int CloseSounds() const { return Playing("CloseWindow"); }
    // Twice the length of a clip, so sounds started before the call no longer count afterwards.
    void LetSoundsEnd() { t.StepSeconds(0.2); }
};

}  // namespace popup_test
