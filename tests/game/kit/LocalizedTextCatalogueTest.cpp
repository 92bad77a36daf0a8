/*
 * Checks the text catalogue that Parse builds from JSON: the order of a text's languages, what
 * survives malformed input, and how a missing name is reported. Parse hands back a catalogue even
 * for bad input and describes what it rejected in an optional list; Get then looks a text up by
 * name and gives null when there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/kit/LocalizedTextCatalogue.h"

using QuobbleKit::LocalizedTextCatalogue;
using QuobbleKit::SupportedLanguage;

namespace {

TEST(LocalizedTextCatalogueTest, EntriesKeepTheirWrittenOrderSoTheFirstIsTheFallback) {
    std::vector<std::string> problems;
    const auto catalogue = LocalizedTextCatalogue::Parse(
        R"({"texts": {"Hello": {"Spanish": "Hola", "English": "Hello"}, "Bye": {"English": "Bye"}}})",
        &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(catalogue.size(), 2u);
    const auto hello = catalogue.Get("Hello");
    ASSERT_TRUE(hello);
    ASSERT_EQ(hello->localizations.size(), 2u);
    EXPECT_EQ(hello->localizations[0].language, SupportedLanguage::Spanish);
    engine::ScopedLogCapture log;
    // Portuguese is not among the entries, so entry 0 answers: "Hola", although English is there
    // too.
    EXPECT_EQ(hello->LocalizedText(SupportedLanguage::Portuguese), "Hola");
}

TEST(LocalizedTextCatalogueTest, BadEntriesAreLeftOutAndDescribed) {
    struct Case {
        const char* json;
        // How many texts survive. The last case puts in two and keeps one.
        size_t kept;
        const char* problem;
    } cases[] = {
        {"{", 0, "not valid JSON"},
        {"[]", 0, "\"texts\" object"},
        {R"({"texts": {"A": "plain", "B": {"English": "b"}}})", 1, "\"A\" must be an object"},
        {R"({"texts": {"A": {"Klingon": "x", "English": "a"}, "B": {"English": 3}}})", 1,
         "\"Klingon\" is not"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const auto catalogue = LocalizedTextCatalogue::Parse(c.json, &problems);
        EXPECT_EQ(catalogue.size(), c.kept) << c.json;
        // Stops here when nothing was reported, because problems[0] is read next.
        ASSERT_FALSE(problems.empty()) << c.json;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(LocalizedTextCatalogueTest, MissingNameIsReportedOnce) {
    const auto catalogue = LocalizedTextCatalogue::Parse(R"({"texts": {}})");
    // The capture has to be open before the first Get, since that is the lookup that logs.
    engine::ScopedLogCapture log;
    EXPECT_EQ(catalogue.Get("Nope"), nullptr);
    EXPECT_EQ(catalogue.Get("Nope"), nullptr);
    EXPECT_EQ(log.Count("no text named \"Nope\"", engine::LogLevel::Warning), 1);
}

}  // namespace
