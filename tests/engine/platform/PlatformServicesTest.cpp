/*
 * Runs an engine for one frame, opens an address, stores a preference and posts an event, then
 * reads all three back through the state dump. Section finds a registered writer by name and runs
 * it into a JSON document. The sections object outlives the engine, so the test can also check
 * that nothing stays registered.
 */
#include <gtest/gtest.h>

#include "engine/core/StateWriter.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::TestEngine;

// An unknown name gives JSON null, which equals no expected object.
nlohmann::json Section(const StateSections& sections, std::string_view name) {
    for (const auto& [n, writer] : sections.sections()) {
        if (n != name) continue;
        test::JsonStateWriter out;
        writer(out);
        return out.json();
    }
    return nullptr;
}

TEST(PlatformServices, OpenedAddressesPreferencesAndEventsJoinTheStateDump) {
    StateSections sections;
    {
        TestEngine t;
        // The dump is set up once the engine exists, as the automation runner does it.
        t.context().Provide<StateSections>(&sections);
        t.StepFrames(1);
        // The opener has to be in place before OpenURL for the address to be recorded.
        t.context().Get<Application>()->SetOpener(std::make_unique<RecordingUrlOpener>());
        t.context().Get<Application>()->OpenURL("itms-apps://itunes.apple.com/app/id42");
        t.context().Get<Preferences>()->SetInt("LastRateVersion", 3);
        t.context().Get<Analytics>()->Post("RateButton", {{"Rating", 5}});

        const auto application = Section(sections, "application");
        // Asserted first because element 0 is read next.
        ASSERT_EQ(application["openedAddresses"].size(), 1u);
        EXPECT_EQ(application["openedAddresses"][0]["address"], "itms-apps://itunes.apple.com/app/id42");
        EXPECT_EQ(Section(sections, "preferences"), (nlohmann::json{{"LastRateVersion", 3}}));
        EXPECT_EQ(Section(sections, "analytics")["events"][0]["name"], "RateButton");
    }
    // The engine took its sections along; the dump outlives it without dangling writers.
    EXPECT_TRUE(sections.sections().empty());
}

}  // namespace
}  // namespace engine
