#include "engine/platform/PlatformServices.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/Files.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/sdl/SdlPlatformFacts.h"

namespace engine {

std::string DefaultDataFolder(const std::string& organization, const std::string& application) {
    return sdl::UserDataFolder(organization, application);
}

namespace {

constexpr const char* kSections[] = {"application", "preferences", "analytics"};

std::unique_ptr<IUrlOpener> MakeOpener(bool launch) {
    if (launch) return std::make_unique<DesktopUrlOpener>();
    return std::make_unique<RecordingUrlOpener>();
}

AppConfig LoadConfig(const PlatformOptions& options) {
    if (options.configFile.empty()) return options.configDefaults;
    return AppConfig::Load(options.configFile, options.configDefaults);
}

}  // namespace

PlatformServices::PlatformServices(Context& context, const PlatformOptions& options, bool launchOpener)
    : context_(context),
      config_(LoadConfig(options)),
      application_(context, MakeOpener(launchOpener)),
      preferences_(options.dataDir),
      analytics_(context.clock(), options.dataDir),
      web_(),
      bundles_(options.dataDir.empty() ? std::string() : files::Join(options.dataDir, "bundles"), &web_) {
    if (!options.platform.empty()) {
        if (auto kind = ParsePlatformKind(options.platform)) {
            application_.SetPlatform(*kind);
        } else {
            Log::Error("unknown platform \"" + options.platform +
                       "\" (desktop, ios, android or web); using " + ToString(application_.platform()));
        }
    }
    if (!options.language.empty() && !application_.SetSystemLanguage(options.language)) {
        Log::Error("unknown language \"" + options.language + "\"; using " + application_.systemLanguage());
    }
    preferences_.Load();
    context_.Provide<Application>(&application_);
    context_.Provide<Preferences>(&preferences_);
    context_.Provide<Analytics>(&analytics_);
    context_.Provide<WebRequests>(&web_);
    context_.Provide<BundleCache>(&bundles_);
    context_.Provide<AppConfig>(&config_);
    JoinStateDump();
}

void PlatformServices::JoinStateDump() {
    // The dump may be set up after the engine: look for it each frame, it costs one look-up.
    StateSections* sections = context_.Get<StateSections>();
    if (!sections) sections_ = nullptr;
    if (!sections || sections == sections_) return;
    sections_ = sections;
    sections->Add(kSections[0], [this](StateWriter& out) { application_.WriteState(out); });
    sections->Add(kSections[1], [this](StateWriter& out) { preferences_.WriteState(out); });
    sections->Add(kSections[2], [this](StateWriter& out) { analytics_.WriteState(out); });
}

PlatformServices::~PlatformServices() {
    // The scenes are gone: whatever they changed on the way out is written now.
    preferences_.Save();
    analytics_.Flush();
    // Only a dump that is still in the context is touched; one that went away took ours along.
    if (StateSections* sections = context_.Get<StateSections>(); sections && sections == sections_) {
        for (const char* name : kSections) sections->Remove(name);
    }
    context_.Provide<Application>(nullptr);
    context_.Provide<Preferences>(nullptr);
    context_.Provide<Analytics>(nullptr);
    context_.Provide<WebRequests>(nullptr);
    context_.Provide<BundleCache>(nullptr);
    context_.Provide<AppConfig>(nullptr);
}

void PlatformServices::RunPhase(FramePhase phase) {
    if (phase == FramePhase::SceneLoading) {
        JoinStateDump();
        // Web first: a finished download hands its bytes on to the bundle cache.
        web_.Poll();
        bundles_.Poll();
        application_.Poll();
        analytics_.Poll();
    } else if (phase == FramePhase::Render) {
        preferences_.SaveIfChanged();
    }
}

void PlatformServices::BeforeShutdown() {
    // Nothing downloads while the scenes shut down; the threads are joined here.
    web_.Shutdown();
    bundles_.Shutdown();
}

}  // namespace engine
