// The rate prompt as the game builds it: the stars may change for a second, five lead through
// the gate to the store page (a web page where there is no store app) and count as rated only
// when it opened, fewer lead to the help page in the player's language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "tests/game/ui/GrownUpWorld.h"

using grownup_test::GrownUpWorld;

namespace {

constexpr const char* kPrompt = "GrownUps/RateThisApp";

// Builds the object path of one star: Star(3) gives "GrownUps/RateThisApp/StarsGroup/Star3".
std::string Star(int k) {
    return std::string(kPrompt) + "/StarsGroup/Star" + std::to_string(k);
}

struct RateWorld : GrownUpWorld {
    engine::Preferences& prefs() { return *t.context().Get<engine::Preferences>(); }
    // Returns the rating of the first matching event, or 0 when none was posted. Zero can stand
    // for "not posted" because the tests tap stars 1 to 5 only.
    int RatingPosted() {
        for (const auto& e : t.context().Get<engine::Analytics>()->events())
            if (e.name == "RateThisAppPopup_RateButton") return e.params.at("Rating").AsInt();
        return 0;
    }
    void Open() {
        // Set before the prompt shows, because the store address expected later ends in this
        // number.
        manager->appDefinition.appID = "1000000001";
        rate.Show();
        t.StepSeconds(0.4);
    }
    /// Taps the action button once it shows, then passes the gate it opens.
    void FollowTheButton() {
        TapAndSpring(std::string(kPrompt) + "/ButtonGroup/ActionButton");
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test goes on to its own expectations.
        ASSERT_EQ(ui->actualPopup(), &gate);
        t.StepSeconds(0.35);
        SolveGate();
        t.StepSeconds(0.6);
    }
};

TEST(RateThisAppTest, ThreeStarsThenFiveWithinASecondRateFiveAndTheStorePageCountsOnlyWhenItOpened) {
    for (const bool opens : {true, false}) {
        RateWorld w;
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        // The opener still records the address when it fails, so the same request is expected in
        // both rounds and only what is saved afterwards differs.
        if (!opens) opener->failWith = "no browser";
        w.app().SetOpener(std::move(opener));
        engine::ScopedLogCapture log;
        w.Open();
        w.TapAndSpring(Star(3));
        // Half a second is inside the time in which the choice may change, so the five stars
        // replace the three and the wait starts over.
        w.t.StepSeconds(0.5);
        w.TapAndSpring(Star(5));
        EXPECT_EQ(w.rate.rating, 5);
        w.t.StepSeconds(0.9);
        EXPECT_EQ(w.RatingPosted(), 0) << "still within the quiet time and the stars' fade";
        // Brings the total to 3.1 s after the fifth star, by which time the final rating has been
        // posted.
        w.t.StepSeconds(2.2);
        EXPECT_EQ(w.RatingPosted(), 5);
        EXPECT_FALSE(w.prefs().HasKey(game::RateThisApp::kLastRateVersion)) << "five stars wait for the store";
        w.t.StepSeconds(1.0);
        EXPECT_EQ(w.rate.subtitleLabel->text, "Would you rate us\non the App Store?");
        w.FollowTheButton();
        EXPECT_EQ(w.Requested(), std::vector<std::string>{"https://apps.apple.com/app/id1000000001"});
        EXPECT_EQ(w.ui->actualPopup(), nullptr) << "passing the gate closed the prompt too";
        EXPECT_EQ(w.prefs().GetString(game::RateThisApp::kLastRateVersion), opens ? w.app().version() : "");
        w.t.StepSeconds(0.5);
        w.rate.Show();
        // Both sides are booleans: after a successful opening the prompt must stay away, after a
        // failed one it must show.
        EXPECT_EQ(w.ui->actualPopup() == &w.rate, !opens) << "asks again only when the page did not open";
    }
}

TEST(RateThisAppTest, FewerStarsInPortugueseLeadToTheAjudaPageAndCountAtOnce) {
    RateWorld w;
    // The language is chosen before the prompt opens, since the title is read in Portuguese right
    // after Open.
    w.manager->languageKit->languageNum = 2;
    w.Open();
    EXPECT_EQ(w.rate.titleLabel->text, "Você gosta de Snugrow?");
    w.TapAndSpring(Star(2));
    w.t.StepSeconds(3.1);
    EXPECT_EQ(w.RatingPosted(), 2);
    // Below five stars the version is saved along with the rating, before the button or the gate
    // has been touched.
    EXPECT_EQ(w.prefs().GetString(game::RateThisApp::kLastRateVersion), w.app().version());
    w.t.StepSeconds(1.0);
    EXPECT_EQ(w.rate.buttonLabel->text, "Enviar");
    w.FollowTheButton();
    EXPECT_EQ(w.Requested(), std::vector<std::string>{"https://www.quobble.example/ajuda/"});
    EXPECT_EQ(w.LastReason(), "RateApp_SendFeedback");
}

TEST(RateThisAppTest, ClosedDuringTheWaitNothingIsTakenAndTheGateDismissedBringsThePromptBack) {
    RateWorld w;
    w.Open();
    w.TapAndSpring(Star(4));
    w.t.StepSeconds(0.5);
    w.TapAndSpring(std::string(kPrompt) + "/CloseButton");
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    // An undisturbed choice is posted within 3.1 s, as the other tests show, so still finding
    // nothing after 4 s means that closing cancelled it.
    w.t.StepSeconds(4.0);
    EXPECT_EQ(w.RatingPosted(), 0);
    EXPECT_FALSE(w.prefs().HasKey(game::RateThisApp::kLastRateVersion));
    EXPECT_EQ(w.Events().back(), "RateThisAppPopup_CloseButton");

    w.Open();
    EXPECT_EQ(w.ui->actualPopup(), &w.rate) << "may open again";
    w.TapAndSpring(Star(1));
    // Covers the 3.1 s until the rating is taken and about another second for the action button to
    // appear.
    w.t.StepSeconds(4.2);
    w.TapAndSpring(std::string(kPrompt) + "/ButtonGroup/ActionButton");
    ASSERT_EQ(w.ui->actualPopup(), &w.gate);
    w.t.StepSeconds(0.35);
    // Dismisses the gate instead of solving it, which must uncover the prompt waiting beneath.
    w.TapAndSpring(w.Lock("CloseButton"));
    EXPECT_EQ(w.ui->actualPopup(), &w.rate);
    EXPECT_TRUE(w.rate.buttonGroup->interactable) << "its button still works";
}

}  // namespace
