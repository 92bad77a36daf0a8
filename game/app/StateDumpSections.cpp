/*
 * Registers named callbacks with the state dump, each writing one part of the running game. Awake
 * adds them and OnDestroy takes them out by name. The callbacks capture only the context and look
 * up the manager or popup controller when they run, so a section whose object is absent is simply
 * left without those fields.
 */
#include "game/app/StateDumpSections.h"

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/app/GameManager.h"
#include "game/house/QuobbleCurtain.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

// Looked up at each dump: nothing of the scene is held, so a dump never reads freed objects.
GameManager* Manager(engine::Context& context) {
    return context.scenes().FindFirstObjectOfType<GameManager>();
}
UIController* Controller(engine::Context& context) {
    return context.scenes().FindFirstObjectOfType<UIController>();
}

}  // namespace

void StateDumpSections::Awake() {
    sections_ = context().Get<engine::StateSections>();
    if (!sections_) return;  // no dump in this run
    // The callbacks capture this pointer rather than the component, so they use none of its
    // members when a dump is made.
    engine::Context* context = &this->context();
    // Names passed to Add must also stand in kNames, since OnDestroy removes exactly the names
    // listed there. A section added only here would stay registered after this component is gone.
    sections_->Add("gameState", [context](engine::StateWriter& out) {
        if (GameManager* m = Manager(*context)) {
            out.Field("state", ToString(m->gameState()));
            out.Field("value", static_cast<int>(m->gameState()));
        }
    });
    sections_->Add("popup", [context](engine::StateWriter& out) {
        if (UIController* ui = Controller(*context)) {
            // An empty string means that no popup is on top, which keeps the field present in each
            // dump that finds a controller.
            out.Field("top", ui->actualPopup() ? ui->actualPopup()->gameObject().name : std::string());
            out.Begin("standBy", true);
            for (const auto& p : ui->popupsInStandBy)
                if (p) out.Field("", p->gameObject().name);
            out.End();
            out.Field("blurCount", ui->showingBlurCount);
        }
    });
    sections_->Add("curtain", [context](engine::StateWriter& out) {
        UIController* ui = Controller(*context);
        // The curtain writes its own fields, so a change to its ExportState changes this section
        // too.
        if (QuobbleCurtain* c = ui ? ui->curtain.get() : nullptr) c->ExportState(out);
    });
    sections_->Add("audio", [context](engine::StateWriter& out) {
        GameManager* m = Manager(*context);
        if (QuobbleKit::SoundKit* kit = m ? m->soundKit.get() : nullptr) {
            out.Field("soundPreference", kit->GetSoundPreference());
            out.Field("musicPreference", kit->GetMusicPreference());
            kit->WriteChannels(out);
        }
    });
    sections_->Add("language", [context](engine::StateWriter& out) {
        GameManager* m = Manager(*context);
        if (QuobbleKit::LanguageKit* kit = m ? m->languageKit.get() : nullptr) {
            out.Field("language", QuobbleKit::ToString(kit->GetLanguage()));
            out.Field("languageNum", kit->languageNum);
        }
        // Written outside the kit check, so the device's language is reported even when there is
        // no manager or language kit to compare it with.
        if (const auto* app = context->Get<engine::Application>()) out.Field("device", app->systemLanguage());
    });
    sections_->Add("prefs", [context](engine::StateWriter& out) {
        if (const auto* prefs = context->Get<engine::Preferences>()) prefs->WriteState(out);
    });
    sections_->Add("opened", [context](engine::StateWriter& out) {
        const auto* app = context->Get<engine::Application>();
        // The list is opened and closed whether or not there is an application, so a reader finds
        // an empty list instead of a missing one.
        out.Begin("addresses", true);
        if (app)
            for (const auto& a : app->openedAddresses()) {
                // One unnamed entry per address, holding its outcome fields together; each Begin
                // needs its own End before the next entry starts.
                out.Begin("");
                out.Field("address", a.address);
                out.Field("accepted", a.accepted);
                out.Field("opened", a.opened);
                out.Field("outcome", a.outcome);
                out.Field("time", a.time);
                out.End();
            }
        out.End();
    });
}

void StateDumpSections::OnDestroy() {
    // Only the dump we joined, and only if it is still the one in the context.
    if (sections_ && context().Get<engine::StateSections>() == sections_)
        for (const char* name : kNames) sections_->Remove(name);
    // Dropped even when another dump has taken the place of ours, so the old pointer is not used
    // again.
    sections_ = nullptr;
}

}  // namespace game
