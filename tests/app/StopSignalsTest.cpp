#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "AppTestSupport.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"

namespace {

using apptest::ReadJson;
using apptest::TempFolder;

// Each case runs in a child process of its own, with its handlers, and dies of SIGALRM rather
// than hang should the signal be lost.
constexpr unsigned kGiveUpSeconds = 20;

TEST(StopSignals, OneBeforeTheRunStartsStillEndsItWithTheDumpWritten) {
    TempFolder dir;
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                ::alarm(kGiveUpSeconds);
                engine::Log::SetSink(nullptr);
                app::InstallStopSignals();
                std::raise(signal);
                app::AppOptions o;
                o.headless = true;  // no script, no time limit: it runs until stopped
                o.dumpStateFile = dir / "state.json";
                std::exit(
                    app::App(o).Run() == app::kExitOk && ReadJson(dir / "state.json")["frame"] == 0 ? 7 : 1);
            },
            testing::ExitedWithCode(7), "");
    }
}

TEST(StopSignals, ASecondOneEndsTheProcessAtOnce) {
    for (const auto& [first, second] : {std::pair{SIGINT, SIGINT}, std::pair{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(second);
        EXPECT_EXIT(
            {
                ::alarm(kGiveUpSeconds);
                app::InstallStopSignals();
                std::raise(first);
                std::raise(second);
                std::exit(0);
            },
            testing::KilledBySignal(second), "");
    }
}

// A read or an open that waits is ended by the signal, so the run gets to see its flag.
TEST(StopSignals, BlockingCallsAreInterruptedNotRestarted) {
    EXPECT_EXIT(
        {
            app::InstallStopSignals();
            int restarting = 0;
            for (const int signal : {SIGINT, SIGTERM}) {
                struct sigaction now {};
                sigaction(signal, nullptr, &now);
                if (now.sa_handler == SIG_DFL || (now.sa_flags & SA_RESTART)) ++restarting;
            }
            std::exit(restarting == 0 ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
}

}  // namespace
