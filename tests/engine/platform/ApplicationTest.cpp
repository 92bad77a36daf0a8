/*
 * Exercises what the application service does for the game: opening addresses, naming the platform
 * and language, and noting a quit request. An address is checked first, then goes to a replaceable
 * opener, and the result lands in a bounded list that the tests read back. Three address tests use
 * an in-memory recorder; two use the desktop's opener with a small shell script, whose result
 * arrives only as the engine is stepped. The language tests feed the environment lookup from a
 * table, then let an engine option override it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/Files.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemLanguage.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::PumpUntil;
using test::ReadText;
using test::TempFolder;
using test::TestEngine;

// The engine's application with a recorder in place of the desktop's opener.
struct RecordingApp {
    // The raw pointer is taken before the move, because afterwards the application owns the
    // recorder. A test that installs another opener must not use this pointer any more.
    RecordingApp() {
        auto recorder = std::make_unique<RecordingUrlOpener>();
        opener = recorder.get();
        app.SetOpener(std::move(recorder));
    }
    // Declared first: app is bound to a service inside this engine, so the engine has to be built
    // before it.
    TestEngine t;
    Application& app = *t.context().Get<Application>();
    RecordingUrlOpener* opener = nullptr;
};

struct AddressCase {
    std::string address;
    bool accepted;
    std::string refusal;  // the start of the recorded outcome's reason
};

TEST(ApplicationOpenURL, OnlyTheGamesSchemesAreOpenedAndEveryRequestIsRecorded) {
    // Schemes are matched without regard to case. The refusal is only the start of the reason, so
    // details may follow it. In the last row the part before the filler is 22 characters, which
    // puts the address 22 over the limit, and the record then keeps just the first
    // kMaxAddressLength characters.
    const AddressCase cases[] = {
        {"https://maker.example/support?lang=es", true, ""},
        {"http://maker.example/newsletter", true, ""},
        {"HTTPS://Maker.Example/", true, ""},
        {"itms-apps://itunes.apple.com/app/id123456789", true, ""},
        {"market://details?id=com.maker.game", true, ""},
        {"fb://profile/1234567890", true, ""},
        {"https://maker.example/a;b&c=$(x)'y'", true, ""},  // all legal address characters
        {"file:///etc/passwd", false, "scheme not allowed"},
        {"javascript:alert(1)", false, "scheme not allowed"},
        {"data:text/html,hello", false, "scheme not allowed"},
        {"mailto:someone@maker.example", false, "scheme not allowed"},
        {"maker.example/support", false, "address has no scheme"},
        {"://maker.example", false, "address has no scheme"},
        {"", false, "empty address"},
        {"https:maker.example", false, "address has no host part"},
        {"https:///support", false, "address has no host"},
        {"https://user:pw@maker.example/", false, "address carries a user name"},
        {"https://maker.example/`reboot`", false, "address holds characters"},
        {"https://maker.example/ | rm -rf ~", false, "address holds characters"},
        {"https://maker.example/\"quoted\"", false, "address holds characters"},
        {"https://maker.example/x\nhttp://other.example", false, "address holds characters"},
        {"https://maker.example/" + std::string(Application::kMaxAddressLength, 'a'), false,
         "address too long"},
    };
    RecordingApp r;
    ScopedLogCapture log;
    std::vector<std::string> handed;
    // Moves the clock off zero, so a record that had no time set would fail the check at the end
    // of the loop.
    r.t.StepSeconds(0.5);
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 80));
        EXPECT_EQ(r.app.OpenURL(c.address), c.accepted);
        const Application::OpenedAddress& last = r.app.openedAddresses().back();
        EXPECT_EQ(last.address, c.address.substr(0, Application::kMaxAddressLength));
        EXPECT_EQ(last.accepted, c.accepted);
        // The recorder answers at once, so accepted and opened agree here. They part when the
        // opener fails, as the next test shows.
        EXPECT_EQ(last.opened, c.accepted);
        if (c.accepted) {
            handed.push_back(c.address);
            EXPECT_EQ(last.outcome, "opened");
        } else {
            EXPECT_TRUE(last.outcome.starts_with("refused: " + c.refusal)) << last.outcome;
            EXPECT_TRUE(log.lines().back().text.starts_with("refused to open"));
        }
        EXPECT_DOUBLE_EQ(last.time, r.t.time());
    }
    // The opener saw exactly the accepted ones, unchanged.
    EXPECT_EQ(r.opener->handed, handed);
    // Holds only while the table has no more rows than kMaxRecorded; beyond that the oldest
    // entries are dropped.
    EXPECT_EQ(r.app.openedAddresses().size(), std::size(cases));
    // Log lines never carry the raw text: no line break of the address reaches the log.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST(ApplicationOpenURL, TheStateDumpListsTheRequests) {
    RecordingApp r;
    ScopedLogCapture log;
    r.app.OpenURL("https://maker.example/help");
    r.app.OpenURL("file:///etc/passwd");
    // Makes the next request fail in the opener, after the address has passed the check: accepted
    // stays true while opened is false.
    r.opener->failWith = "no browser";
    r.app.OpenURL("https://maker.example/support");
    const auto state = test::StateOf(r.app);
    const auto& list = state["openedAddresses"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["address"], "https://maker.example/help");
    EXPECT_EQ(list[0]["outcome"], "opened");
    EXPECT_EQ(list[1]["accepted"], false);
    EXPECT_EQ(list[1]["outcome"], "refused: scheme not allowed");
    EXPECT_EQ(list[2]["accepted"], true);
    EXPECT_EQ(list[2]["opened"], false);
    EXPECT_EQ(list[2]["outcome"], "failed: no browser");
    EXPECT_TRUE(
        log.Contains("could not open \"https://maker.example/support\": no browser", LogLevel::Warning));
}

TEST(ApplicationOpenURL, TheRecordKeepsTheLatestRequests) {
    RecordingApp r;
    ScopedLogCapture log;
    // Ten more than fit: addresses 0 to 9 fall out, 10 becomes the oldest entry, and the dropped
    // count is 10.
    const size_t total = Application::kMaxRecorded + 10;
    for (size_t i = 0; i < total; ++i) r.app.OpenURL("https://maker.example/" + std::to_string(i));
    ASSERT_EQ(r.app.openedAddresses().size(), Application::kMaxRecorded);
    EXPECT_EQ(r.app.droppedAddresses(), 10u);
    EXPECT_EQ(r.app.openedAddresses().front().address, "https://maker.example/10");
    EXPECT_EQ(r.app.openedAddresses().back().address, "https://maker.example/" + std::to_string(total - 1));
}

// ---- the desktop's opener --------------------------------------------------------------------

// A stand-in for xdg-open that writes down how many arguments it got and the first one.
std::string WriteFakeOpener(const TempFolder& folder, int exitStatus) {
    std::string path = folder / "fake-open";
    // The script writes the argument count, a line break and the first argument, with no break at
    // the end, and then exits with the given status. The chmod that follows is needed for it to be
    // started as a program.
    test::WriteText(path, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + folder.path() + "/got\"\nexit " +
                              std::to_string(exitStatus) + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

TEST(DesktopUrlOpener, TheAddressIsOneArgumentAndNoShellReadsIt) {
    TempFolder folder;
    RecordingApp r;
    r.app.SetOpener(std::make_unique<DesktopUrlOpener>(WriteFakeOpener(folder, 0)));
    // Were this ever given to a shell, it would make the file "pwned".
    const std::string address = "https://maker.example/;touch$IFS" + folder.path() + "/pwned&x=$(touch$IFS" +
                                folder.path() + "/pwned)";
    ASSERT_TRUE(r.app.OpenURL(address));
    // When OpenURL returns, all that is known is that the program was started. The entry changes
    // to opened only after the engine has been stepped and the exit status has come in.
    EXPECT_EQ(r.app.openedAddresses().back().outcome, "handed to the opener");
    ASSERT_TRUE(PumpUntil(r.t, [&] { return r.app.openedAddresses().back().outcome == "opened"; }));
    // The script writes the file before it exits, so the text is complete once the outcome is
    // opened. The leading 1 shows that the address, with its semicolon and $( ), arrived as a
    // single argument.
    EXPECT_EQ(ReadText(folder / "got"), "1\n" + address);
    EXPECT_FALSE(files::Exists(folder / "pwned"));
}

TEST(DesktopUrlOpener, AFailingOrMissingOpenerIsReportedNotTakenForSuccess) {
    TempFolder folder;
    RecordingApp r;
    ScopedLogCapture log;
    r.app.SetOpener(std::make_unique<DesktopUrlOpener>(WriteFakeOpener(folder, 3)));
    // True although the script exits with 3: the program did start, and its status is not yet
    // known to the caller.
    ASSERT_TRUE(r.app.OpenURL("https://maker.example/help"));
    // Waits for any change rather than for the failure itself, so a wrong opened also ends the
    // wait and is caught by the next check.
    ASSERT_TRUE(
        PumpUntil(r.t, [&] { return r.app.openedAddresses().back().outcome != "handed to the opener"; }));
    EXPECT_EQ(r.app.openedAddresses().back().outcome, "failed: the opener failed with status 3");
    EXPECT_FALSE(r.app.openedAddresses().back().opened);
    EXPECT_TRUE(log.Contains("the opener failed with status 3", LogLevel::Warning));

    // A program that cannot be started is known at once, so OpenURL returns false and no stepping
    // is needed.
    r.app.SetOpener(std::make_unique<DesktopUrlOpener>(folder / "no-such-program"));
    EXPECT_FALSE(r.app.OpenURL("https://maker.example/help"));
    EXPECT_TRUE(r.app.openedAddresses().back().outcome.starts_with("failed: cannot start"))
        << r.app.openedAddresses().back().outcome;
}

// ---- platform kind, language, facts ----------------------------------------------------------

TEST(ApplicationPlatform, TheCommandLineCanPretendAnotherKind) {
    struct Case {
        std::string option;
        PlatformKind expected;
        bool complaint;
    };
    // Names are matched without regard to case. An empty option and an unknown one both give the
    // build's own kind, but only the unknown one is logged as an error.
    const Case cases[] = {
        {"", BuildPlatformKind(), false},          {"ios", PlatformKind::IOS, false},
        {"Android", PlatformKind::Android, false}, {"WEB", PlatformKind::Web, false},
        {"desktop", PlatformKind::Desktop, false}, {"amiga", BuildPlatformKind(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ScopedLogCapture log;
        EngineOptions options;
        options.platform.platform = c.option;
        TestEngine t(options);
        EXPECT_EQ(t.context().Get<Application>()->platform(), c.expected);
        EXPECT_EQ(log.Contains("unknown platform \"amiga\"", LogLevel::Error), c.complaint);
    }
}

TEST(ApplicationLanguage, TheEnvironmentDecidesAsTheCLibraryDoes) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Env env;
        std::optional<std::string> expected;
    };
    // LANGUAGE, LC_ALL and LC_MESSAGES each win over LANG. LANGUAGE is a list: in :C:fr the empty
    // entry and C are passed over and fr is taken. From a name such as pt_BR only the part before
    // the underscore is kept. C and POSIX name no language, yet LC_ALL=C still hides the es in
    // LANG.
    const Case cases[] = {
        {"LANG", {{"LANG", "es_ES.UTF-8"}}, "es"},
        {"LANG with a modifier", {{"LANG", "ca_ES@valencia"}}, "ca"},
        {"LANGUAGE first", {{"LANGUAGE", "pt_BR:en"}, {"LANG", "es_ES.UTF-8"}}, "pt"},
        {"LANGUAGE's first usable entry", {{"LANGUAGE", ":C:fr"}, {"LANG", "es_ES.UTF-8"}}, "fr"},
        {"LC_ALL over LANG", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "de"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "it_IT"}, {"LANG", "es_ES.UTF-8"}}, "it"},
        {"plain locale", {{"LANG", "C.UTF-8"}}, std::nullopt},
        {"LC_ALL=C hides LANG", {{"LC_ALL", "C"}, {"LANG", "es_ES.UTF-8"}}, std::nullopt},
        {"POSIX", {{"LANG", "POSIX"}}, std::nullopt},
        {"nonsense", {{"LANG", "1234"}}, std::nullopt},
        {"nothing set", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behaves like the C library's getenv: null for a name that is not set, otherwise a
        // pointer into the case's own map, which outlives both calls below.
        auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguageFromEnvironment(getenv), c.expected);
        // A weaker question than the one above: LANG=C or LANG=1234 gives no language but still
        // counts as naming a locale.
        EXPECT_EQ(EnvironmentNamesLocale(getenv), !c.env.empty());
    }
}

TEST(ApplicationLanguage, TheCommandLineOverridesIt) {
    struct Case {
        std::string option;
        std::string expected;  // empty: the system's
    };
    // Locale names, an English language name and an upper-case code all come down to a two-letter
    // code. klingon! and C are turned down, which leaves the system's language in force and logs
    // an error.
    const Case cases[] = {
        {"es", "es"}, {"pt_BR.UTF-8", "pt"}, {"Portuguese", "pt"}, {"EN", "en"}, {"klingon!", ""}, {"C", ""},
    };
    const std::string system = DetectSystemLanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ScopedLogCapture log;
        EngineOptions options;
        options.platform.language = c.option;
        TestEngine t(options);
        const std::string expected = c.expected.empty() ? system : c.expected;
        EXPECT_EQ(t.context().Get<Application>()->systemLanguage(), expected);
        EXPECT_EQ(log.Contains("unknown language", LogLevel::Error), c.expected.empty());
    }
}

TEST(Application, FactsAndQuitAreInTheStateDump) {
    EngineOptions options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    options.platform.platform = "android";
    options.platform.language = "es";
    TestEngine t(options);
    Application& app = *t.context().Get<Application>();
    ScopedLogCapture log;
    // The second call must add nothing: the request stays set and is logged once.
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(log.Count("quit requested"), 1);
    const auto state = test::StateOf(app);
    EXPECT_EQ(state["platform"], "android");
    EXPECT_EQ(state["systemLanguage"], "es");
    EXPECT_EQ(state["screenWidth"], 1024);
    EXPECT_EQ(state["screenHeight"], 768);
    EXPECT_EQ(state["quitRequested"], true);
    // The build's version: digits and dots.
    const std::string version = state["version"];
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

}  // namespace
}  // namespace engine
