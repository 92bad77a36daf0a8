/*
 * Checks how colour-tagged text is cut into runs, how a colour string is read, and how tags are
 * taken out of a text. The parsing cases form one table: Google Test runs the single parameterised
 * body once per row and compares the whole run list, so the order, text, colour and flag of the
 * runs count together. The strip checks rely on the same tag rules: a recognised tag disappears,
 * while other angle brackets stay.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Color kBase = Color::White();
const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x008000);
const Color kViolet = Color::Hex(0x9F6CFA);

struct ParseCase {
    const char* input;
    // Expected runs in reading order, given as text, colour and a flag that is true where a tag
    // set the colour and false for text in the base colour.
    std::vector<RichTextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoColouredRuns) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.input, kBase), c.runs) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", {{"plain", kBase, false}}}, ParseCase{"", {}},
        ParseCase{"Tap the <color=#9f6cfa>yellow lock 4 times</color> to continue",
                  {{"Tap the ", kBase, false},
                   {"yellow lock 4 times", kViolet, true},
                   {" to continue", kBase, false}}},
        ParseCase{"<color=green>Game State Changed : 2</color>", {{"Game State Changed : 2", kGreen, true}}},
        ParseCase{"<COLOR=Red>a</Color>", {{"a", kRed, true}}},
        ParseCase{"<color=\"red\">a</color>", {{"a", kRed, true}}},
        // nesting returns to the outer colour, then to the base
        ParseCase{"<color=red>a<color=green>b</color>c</color>d",
                  {{"a", kRed, true}, {"b", kGreen, true}, {"c", kRed, true}, {"d", kBase, false}}},
        // a tag left open colours the rest
        ParseCase{"x<color=red>y", {{"x", kBase, false}, {"y", kRed, true}}},
        // empty spans leave no runs and equal neighbours merge
        ParseCase{"a<color=red></color>b", {{"ab", kBase, false}}},
        // what is not a recognised tag is shown as typed
        ParseCase{"a</color>b", {{"a</color>b", kBase, false}}},
        ParseCase{"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", kBase, false}}},
        ParseCase{"<color=#12345>x", {{"<color=#12345>x", kBase, false}}},
        ParseCase{"<color=red", {{"<color=red", kBase, false}}},
        ParseCase{"1 < 2 <b>", {{"1 < 2 <b>", kBase, false}}},
        ParseCase{"<color=#ff000080>h</color>", {{"h", Color(1.f, 0.f, 0.f, 128 / 255.f), true}}}));

TEST(RichTextColor, ReadsHexFormsAndNames) {
    // One variable is reused, so a successful call has to overwrite what the previous one left.
    // The short form doubles its digits: #F00 reads as FF0000, the same value as kRed.
    Color c;
    ASSERT_TRUE(RichText::ParseColor("#9f6cfa", c));
    EXPECT_EQ(c, kViolet);
    ASSERT_TRUE(RichText::ParseColor("#F00", c));
    EXPECT_EQ(c, kRed);
    ASSERT_TRUE(RichText::ParseColor("#00000000", c));
    EXPECT_EQ(c, Color::Clear());
    ASSERT_TRUE(RichText::ParseColor("Orange", c));
    EXPECT_EQ(c, Color::Hex(0xFFA500));
    // Among the refused are wrong digit counts (2 and 7), letters outside hex, a word that merely
    // begins with a colour name, and digits without the leading #.
    for (const char* bad : {"", "#", "#gg0000", "#12", "#1234567", "reddish", "9f6cfa"})
        EXPECT_FALSE(RichText::ParseColor(bad, c)) << bad;
}

TEST(RichTextStrip, KeepsUnrecognisedText) {
    EXPECT_EQ(RichText::Strip("Tap the <color=#9f6cfa>pink</color> lock"), "Tap the pink lock");
    // No colour tag was opened, so the closing one is plain text and the string comes back whole.
    EXPECT_EQ(RichText::Strip("<b>a</color></b>"), "<b>a</color></b>");
}

}  // namespace
