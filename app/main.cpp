// The snugrow executable. Until the window and the scenes exist it runs the engine headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"

int main(int argc, char** argv) {
    double maxSeconds = 3.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::puts("usage: snugrow [--max-seconds S]");
            return 0;
        }
        if (a == "--max-seconds" && i + 1 < argc) maxSeconds = std::atof(argv[++i]);
    }
    engine::Log::Info("no window yet: running the engine headless for " + std::to_string(maxSeconds) + " s");
    engine::Engine engine;
    engine::HeadlessRunner(engine).Seconds(maxSeconds);
    return 0;
}
