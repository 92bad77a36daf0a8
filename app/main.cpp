// The snugrow executable: reads the command line and runs the application.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/StopSignals.h"
#include "content/LogoIntro.h"
#include "content/Scenes.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
    // A bad command line and a help request both return before the signal handlers are installed
    // or the application is built.
    if (!parsed.ok()) {
        std::fprintf(stderr, "snugrow: %s (see snugrow --help)\n", parsed.error.c_str());
        return app::kExitBadInput;
    }
    if (parsed.options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return app::kExitOk;
    }
    // Installed before the application is constructed, so a stop signal during its construction is
    // already handled.
    app::InstallStopSignals();
    // Both branches are converted to Startup because the conditional needs one common type.
    app::App application(parsed.options, parsed.options.demo ? app::App::Startup(&app::App::StartDemo)
                                                             : app::App::Startup(&content::StartGame));
    return application.Run();
}
