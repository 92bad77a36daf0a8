// The content's data files as the game reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentData.h"
#include "content/Texts.h"
#include "game/app/AppDefinition.h"
#include "nlohmann/json.hpp"

using QuobbleKit::SupportedLanguage;

namespace {

// Parses the embedded JSON with the game's own readers and checks the result against a plain JSON
// parse of the same data. The texts must come through complete and in a fixed order of languages,
// and the application definition must load with its names filled in.
TEST(ContentDataTest, EveryTextIsInEnglishFirstThenSpanishAndPortuguese) {
    std::vector<std::string> problems;
    const auto catalogue = QuobbleKit::LocalizedTextCatalogue::Parse(content::data::Texts, &problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto json = nlohmann::json::parse(content::data::Texts);
    // An entry the catalogue dropped while parsing would show up as a smaller count.
    ASSERT_EQ(catalogue.size(), json["texts"].size());
    for (const auto& [name, entry] : json["texts"].items()) {
        const auto texts = catalogue.Get(name);
        ASSERT_TRUE(texts) << name;
        // Ends the test before index 0 is read from a list that might be empty.
        ASSERT_EQ(texts->localizations.size(), 3u) << name;
        EXPECT_EQ(texts->localizations[0].language, SupportedLanguage::English) << name;
        for (SupportedLanguage l :
             {SupportedLanguage::English, SupportedLanguage::Spanish, SupportedLanguage::Portuguese})
            EXPECT_FALSE(texts->LocalizedText(l).empty()) << name;
    }
    EXPECT_EQ(content::Text("ExitQuestion")->LocalizedText(SupportedLanguage::Spanish),
              "¿Quieres salir\ndel juego?");
}

TEST(ContentDataTest, ApplicationDefinitionNamesTheGame) {
    std::string error;
    const auto def = game::AppDefinition::FromJson(content::data::AppDefinition, &error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->appNameID, "snugrow");
    EXPECT_EQ(def->appNameString, "Snugrow");
    EXPECT_FALSE(def->appID.empty());
}

}  // namespace
