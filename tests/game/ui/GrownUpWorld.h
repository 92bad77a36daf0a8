// The play interface's world with the grown-ups' popups as the main scene builds them: the
// parental gate, the landscape settings panel, the rate prompt, an information window and the
// back key, on a canvas over the title. Addresses come from the game's own settings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/GrownUpPopups.h"
#include "content/Settings.h"
#include "content/Texts.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AndroidButtonController.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/RateThisApp.h"
#include "tests/game/ui/PlayInterfaceWorld.h"

namespace grownup_test {

inline void BuildGrownUps(popup_test::PopupWorld& w, engine::GameObject& userInterface) {
    engine::GameObject& canvasObject = w.t.Create("GrownUps");
    canvasObject.SetActive(false);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.f, 1080.f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 10;
    game::UIController& ui = *userInterface.GetComponent<game::UIController>();
    ui.parentalGate = &content::BuildParentalGate(w.t.scene(), canvasObject);
    ui.parentalControlLandscape = &content::BuildParentalControl(w.t.scene(), canvasObject, false);
    ui.rateThisApp = &content::BuildRateThisApp(w.t.scene(), canvasObject);
    ui.infoTextWindow = w.MakeWindow<game::InfoWindow>(canvasObject, "InfoWindow");
    ui.parentalGateRightButtonClip = popup_test::PopupWorld::Clip("GateRight");
    ui.parentalGateWrongButtonClip = popup_test::PopupWorld::Clip("GateWrong");
    ui.parentalGateSuccessClip = popup_test::PopupWorld::Clip("GateSuccess");
    ui.genericButton = popup_test::PopupWorld::Clip("GenericButton");
    auto& back = userInterface.AddComponent<game::AndroidButtonController>();
    back.quitGameTitle = content::Text("ExitTitle");
    back.quitGameQuestion = content::Text("ExitQuestion");
    back.quitGameAffirmative = content::Text("Yes");
    back.quitGameNegative = content::Text("No");
}

struct GrownUpWorld : play_test::PlayInterfaceWorld {
    static constexpr const char* kGear = "PlayInterface/GameTitleGroup/ParentalControlButton";
    static constexpr const char* kGate = "GrownUps/ParentalGate";
    static constexpr const char* kPanel = "GrownUps/ParentalControlLandscape";

    game::ParentalGate& gate;
    game::ParentalControl& panel;
    game::RateThisApp& rate;
    game::InfoWindow& info;
    game::AndroidButtonController& back;

    GrownUpWorld()
        : PlayInterfaceWorld(&BuildGrownUps),
          gate(*ui->parentalGate),
          panel(*ui->parentalControl()),
          rate(*ui->rateThisApp),
          info(*ui->infoTextWindow),
          back(*ui->gameObject().GetComponent<game::AndroidButtonController>()) {
        t.scene().Find("GrownUps")->SetActive(true);  // its labels ask the awake language kit
        *t.context().Get<engine::AppConfig>() = content::GameSettings();
        app().SetOpener(std::make_unique<engine::RecordingUrlOpener>());
    }

    engine::Application& app() { return *t.context().Get<engine::Application>(); }
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (const auto& a : app().openedAddresses())
            if (a.opened) out.push_back(a.address);
        return out;
    }
    /// Every address asked for, opened or not.
    std::vector<std::string> Requested() {
        std::vector<std::string> out;
        for (const auto& a : app().openedAddresses()) out.push_back(a.address);
        return out;
    }
    /// The events posted since the world was made, by name.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : t.context().Get<engine::Analytics>()->events()) out.push_back(e.name);
        return out;
    }
    std::string LastReason() {
        const auto& events = t.context().Get<engine::Analytics>()->events();
        return events.empty() ? std::string() : events.back().params.at("GateReason").AsString();
    }
    void BackKey() {
        t.context().Get<engine::EventSystem>()->InjectBackKey();
        t.StepFrames(1);
    }
    /// The lock the instruction asks for, read as a grown-up reads it.
    std::string AskedLock() const {
        const std::string& text = gate.instructionsLabel->text;
        const std::map<std::string, std::string> words = {
            {"pink", "PinkLock"},       {"rosa", "PinkLock"},      {"yellow", "YellowLock"},
            {"amarillo", "YellowLock"}, {"amarelo", "YellowLock"}, {"green", "GreenLock"},
            {"verde", "GreenLock"}};
        for (const auto& [word, lock] : words)
            if (text.find("9f6cfa>" + word + " ") != std::string::npos) return lock;
        return "";
    }
    int AskedTaps() const {
        const std::string& text = gate.instructionsLabel->text;
        const size_t from = text.find('>');  // past the highlight's colour code
        for (size_t i = from == std::string::npos ? 0 : from; i < text.size(); ++i)
            if (text[i] >= '1' && text[i] <= '9') return text[i] - '0';
        return 0;
    }
    std::string Lock(const std::string& name) const { return std::string(kGate) + "/Window/" + name; }
    /// Opens the gate from the title's settings button and lets it come in.
    void OpenGate() {
        TapAndSpring(kGear);
        t.StepSeconds(0.35);
    }
    /// Reads the instruction and taps the asked lock as many times as it says.
    void SolveGate() {
        const std::string lock = AskedLock();
        const int taps = AskedTaps();
        for (int i = 0; i < taps; ++i) Tap(Lock(lock));
    }
};

}  // namespace grownup_test
