// The platform facilities as one engine system: application facts, preferences, analytics, web
// requests, the bundle cache and the build's settings. Each is registered in the context, so
// components reach them with context().Get<Preferences>() and the like. Finished web work is
// collected at the start of each frame; changed preferences are written at its end and at
// shutdown. Where the context offers state-dump sections, the application facts (with the
// opened addresses), the preferences and the analytics events are added to the dump as
// "application", "preferences" and "analytics".
#pragma once

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Application.h"
#include "engine/platform/BundleCache.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequests.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Context;
class StateSections;

class PlatformServices : public EngineSystem {
public:
    /// `launchOpener`: hand opened addresses to the desktop (a windowed run); otherwise they are
    /// only recorded.
    PlatformServices(Context& context, const PlatformOptions& options, bool launchOpener);
    ~PlatformServices() override;

    void RunPhase(FramePhase phase) override;
    void BeforeShutdown() override;

    Application& application() { return application_; }
    Preferences& preferences() { return preferences_; }
    Analytics& analytics() { return analytics_; }
    WebRequests& web() { return web_; }
    BundleCache& bundles() { return bundles_; }
    const AppConfig& config() const { return config_; }

private:
    void JoinStateDump();

    Context& context_;
    StateSections* sections_ = nullptr;  // where our dump sections were added
    AppConfig config_;
    Application application_;
    Preferences preferences_;
    Analytics analytics_;
    WebRequests web_;
    BundleCache bundles_;
};

}  // namespace engine
