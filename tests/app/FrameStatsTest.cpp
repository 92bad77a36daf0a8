// The frame report of a headless game run: one row per second of game time with the place,
// and a summary that weighs each second by its frames.
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "content/Scenes.h"
#include "engine/core/HeapCounter.h"
#include "engine/core/Log.h"

using apptest::RunScript;
using apptest::TempFolder;

namespace {

// Splits the report into tab-separated cells and hands the summary line back through `summary`. A
// file that cannot be opened gives no rows and leaves `summary` as it was, so the row count is
// what catches it. An empty last column adds no cell, so such a row comes back one cell short.
std::vector<std::vector<std::string>> ReadRows(const std::string& path, std::string& summary) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("second", 0) == 0) continue;
        if (line.rfind("summary:", 0) == 0) {
            summary = line;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(FrameStats, AGameRunHasARowPerSecondWithItsPlaceAndASummary) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.frameStatsFile = dir / "frames.tsv";
    // 4.5 s at 60 frames a second is 270 frames, spread over seconds 0 to 4 as 59 + 3 x 60 + 31.
    // The last second is a partial one and still gets its row.
    ASSERT_EQ(RunScript(dir, "wait 4.5\n", o, &content::StartGame), app::kExitOk);

    std::string summary;
    const auto rows = ReadRows(o.frameStatsFile, summary);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ends the test on a short row, because cells up to index 7 are read below.
        ASSERT_EQ(rows[i].size(), 8u);
        EXPECT_EQ(rows[i][0], std::to_string(i));
        // The clock reads 1/60 s after the first frame: second 0 has one frame less.
        EXPECT_EQ(rows[i][1], i == 0 ? "59" : i < 4 ? "60" : "31");
    }
    EXPECT_EQ(rows.front()[7], "logo");
    EXPECT_EQ(rows.back()[7], "title");
    // The title's nursery is drawn (headless: what would be drawn), and start-up allocates.
    EXPECT_GT(std::stod(rows.back()[4]), 50.0);
    EXPECT_GT(std::stod(rows.back()[5]), 1000.0);
    if (engine::HeapAllocationsCounted()) {
        EXPECT_GT(std::stod(rows.front()[6]), 0.0);
    }
    EXPECT_NE(summary.find("270 frames in 5 s"), std::string::npos) << summary;
    EXPECT_NE(summary.find("; logo: cpu_ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("; title: cpu_ms"), std::string::npos) << summary;
}

TEST(FrameStats, SummaryWeighsSecondsByFramesAndKeepsEachPlacesWorst) {
    using Row = app::FrameStats::Row;
    const std::vector<Row> rows = {
        {0, 10, 40.0, 50.0, 0, 0, 100.0, "logo"},
        {1, 60, 10.0, 16.0, 0, 0, 0.0, "Room1"},
        {2, 20, 30.0, 32.0, 0, 0, 3.0, "Room1"},
    };
    // Room1's other means are weighed the same way: wall (60 x 16 + 20 x 32) / 80 = 20 ms,
    // allocations 20 x 3 / 80 = 0.75, printed as 0.8.
    const std::string s = app::FrameStats::Summary(rows);
    EXPECT_NE(s.find("90 frames in 3 s"), std::string::npos) << s;
    // Room1: (60 x 10 + 20 x 30) / 80 = 15 ms, worst second 30.
    EXPECT_NE(s.find("Room1: cpu_ms 15.0 (worst second 30.0), wall_ms 20.0, allocs 0.8"), std::string::npos)
        << s;
    // (10 x 40 + 60 x 10 + 20 x 30) / 90 = 17.8, where a plain mean of the three seconds would
    // give 26.7.
    EXPECT_NE(s.find("all: cpu_ms 17.8 (worst second 40.0)"), std::string::npos) << s;
    // Places keep the order of the rows. Sorting by name would put Room1 first, as capitals come
    // before small letters in ASCII.
    EXPECT_LT(s.find("logo:"), s.find("Room1:"));
    EXPECT_EQ(app::FrameStats::Summary({}), "summary: no frames");
}

TEST(FrameStats, AReportThatCannotBeWrittenStopsTheRunAtOnce) {
    TempFolder dir;
    engine::ScopedLogCapture log;
    app::AppOptions o;
    o.frameStatsFile = dir / "no-such-folder/frames.tsv";
    EXPECT_EQ(RunScript(dir, "wait 0.1\n", o), app::kExitBadInput);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("frames.tsv"), std::string::npos);
}

}  // namespace
