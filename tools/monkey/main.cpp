// snugrow-monkey: toddlers' hands on the whole game, headless and as fast as the machine goes,
// for a given game time and seed, with the soak's checks once a second.
// Usage: snugrow-monkey [--seed N] [--seconds S | --minutes M] [--verbose] [--trace]
// --verbose shows the game's own log lines; --trace every press, release and back key. [--trace]
// Exit codes: 0 nothing found; 1 something found (each a "monkey: t=..." line); 2 bad options.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/SoakChecks.h"

namespace {

bool Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0.0 && out < 1e9;
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "snugrow-monkey: %s\nusage: snugrow-monkey [--seed N] [--seconds S | --minutes M] "
                 "[--verbose] [--trace]\n",
                 why.c_str());
    return 2;
}

// Prints the reports made since the last call, as they come, so a long run shows them early.
size_t Show(const monkey::SoakChecks& checks, size_t shown) {
    for (; shown < checks.reports().size(); ++shown)
        std::printf("monkey: %s\n", checks.reports()[shown].c_str());
    std::fflush(stdout);
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    double seed = 1.0, seconds = 60.0;
    bool verbose = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose" || arg == "--trace") {
            (arg == "--verbose" ? verbose : trace) = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        double value = 0.0;
        if (!Number(argv[++i], value)) return Usage("not a number: " + std::string(argv[i]));
        if (arg == "--seed")
            seed = value;
        else if (arg == "--seconds")
            seconds = value;
        else if (arg == "--minutes")
            seconds = 60.0 * value;
        else
            return Usage("unknown option " + arg);
    }
    // The game's own lines only when asked: a long run would print thousands.
    if (!verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

    engine::EngineOptions options;
    options.seed = static_cast<uint64_t>(seed);
    options.platform.language = "en";
    engine::Engine engine(options);
    engine::HeadlessRunner runner(engine);
    content::StartGame(engine);
    monkey::Monkey hands(engine, options.seed, trace);
    monkey::SoakChecks checks(engine);

    constexpr int kFramesPerCheck = 60;
    const auto frames = static_cast<int64_t>(std::llround(seconds * 60.0));
    size_t shown = 0;
    for (int64_t frame = 1; frame <= frames; ++frame) {
        hands.Step();
        runner.Frames(1);
        if (frame % kFramesPerCheck == 0) checks.Check(hands.AnyFingerDown());
        shown = Show(checks, shown);
    }
    checks.Finish();
    Show(checks, shown);

    const auto& s = checks.samples();
    const double heapMb = s.empty() ? 0.0 : static_cast<double>(s.back().heapBytes) / (1 << 20);
    std::printf(
        "monkey: seed %llu, %.0f s of game time (%d s of it in play), %lld gestures, %d lost, %d brought "
        "back by the safety net, "
        "%zu reports, heap %.1f MB at the end\n",
        static_cast<unsigned long long>(options.seed), seconds, checks.playingSeconds(),
        static_cast<long long>(hands.gestures()), checks.lostCount(), checks.broughtBack(),
        checks.reports().size(), heapMb);
    return checks.reports().empty() ? 0 : 1;
}
