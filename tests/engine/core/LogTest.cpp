#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Outside text inside a message: a line break or a NUL in it never splits or cuts the line.
TEST(Log, ControlCharactersAreEscapedForEverySink) {
    struct Case {
        std::string message, logged;
    };
    const Case cases[] = {
        {"unknown language \"fr\nfake line\"", "unknown language \"fr\\nfake line\""},
        {"cut\0here"s, "cut\\0here"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"<color=green>Ni\xc3\xb1o \\n</color>", "<color=green>Ni\xc3\xb1o \\n</color>"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        Log::Warning(c.message);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.logged);
    }
    testing::internal::CaptureStderr();
    Log::Error("one\0two\nthree"s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] one\\0two\\nthree\n");
}

}  // namespace
}  // namespace engine
