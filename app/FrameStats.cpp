/*
 * Measures what frames cost and writes one tab-separated row per second of game time, then a
 * summary. Start must come before the first EndFrame, as it takes the baseline readings. EndFrame
 * adds the change in the counters since the last reading to the current Sample, and when the
 * second changes Flush turns that sample into a row, in the file and in memory. Finish writes the
 * last, possibly partial second and sums up the rows kept in memory.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "engine/core/HeapCounter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameManager.h"
#include "game/house/SceneController.h"

namespace app {

namespace {

// Counts the processor time of the whole process, so work on several threads at once can make it
// exceed the wall time.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The steady clock's zero point is arbitrary, so a difference between two readings is what has
// meaning.
double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Fixed(double v, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return buffer;
}

}  // namespace

// Sums of the second being counted, and how many of its frames each place had.
struct FrameStats::Sample {
    int second = 0;
    int frames = 0;
    double cpuMs = 0.0, wallMs = 0.0, drawCalls = 0.0, triangles = 0.0, allocations = 0.0;
    std::vector<std::pair<std::string, int>> places;

    // A plain search is enough for the few places one second can hold, and keeping them in order
    // of arrival decides ties in Flush.
    void Add(const std::string& place) {
        for (auto& [name, count] : places) {
            if (name == place) {
                ++count;
                return;
            }
        }
        places.emplace_back(place, 1);
    }
};

std::unique_ptr<FrameStats> FrameStats::Open(const std::string& path, std::string* error) {
    // Opening empties an existing report straight away, even if no frame follows.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the frame report '" + path + "'";
        return nullptr;
    }
    return std::unique_ptr<FrameStats>(new FrameStats(std::move(out)));
}

FrameStats::FrameStats(std::ofstream out) : out_(std::move(out)), current_(std::make_unique<Sample>()) {}

FrameStats::~FrameStats() {
    // Covers a run that ends without calling Finish; after an explicit call this does nothing.
    Finish();
}

void FrameStats::Start(engine::Engine& engine) {
    started_ = true;
    const engine::Screen& screen = engine.context().screen();
    const engine::Renderer* renderer = engine.context().Get<engine::Renderer>();
    const engine::IRenderBackend* backend = renderer ? renderer->backend() : nullptr;
    out_ << "# frame report: " << screen.width << "x" << screen.height << ", "
         << (backend ? backend->name() : "no renderer") << "; per frame, averaged over each second of game time"
         << (engine::HeapAllocationsCounted() ? "" : "; allocations not counted in this build") << "\n";
    // The column order must match the row written in Flush.
    out_ << "second\tframes\tcpu_ms\twall_ms\tdraws\ttriangles\tallocs\tplace\n";
    // Read last, so that writing the header is not charged to the first frame.
    lastCpu_ = ProcessCpuMs();
    lastWall_ = WallMs();
    lastAllocations_ = engine::HeapAllocations();
}

void FrameStats::EndFrame(engine::Engine& engine) {
    if (!started_ || finished_) return;
    // Summed frame times fall a hair short of whole seconds.
    const int second = static_cast<int>(std::floor(engine.clock().time() + 1e-6));
    // The old second is written before this frame is added: the first frame at second 4 closes the
    // row for second 3. A second in which no frame ended gets no row.
    if (current_->frames > 0 && second != current_->second) Flush(current_->second);
    if (current_->frames == 0) current_->second = second;

    // The place is looked up before the counters are read, so its own cost falls in the next
    // frame alike for every frame.
    const std::string place = PlaceOf(engine);
    const engine::Renderer* renderer = engine.context().Get<engine::Renderer>();
    // Without a renderer or backend the frame still counts, with default draw counts.
    const engine::RenderCounts counts =
        renderer && renderer->backend() ? renderer->backend()->lastCounts() : engine::RenderCounts{};
    const double cpu = ProcessCpuMs(), wall = WallMs();
    const uint64_t allocations = engine::HeapAllocations();
    Sample& s = *current_;
    ++s.frames;
    s.cpuMs += cpu - lastCpu_;
    // The time since the previous call, so it includes the sleep App::Run makes after a frame to
    // keep pace. That raises the wall time but hardly the processor time.
    s.wallMs += wall - lastWall_;
    s.drawCalls += counts.drawCalls;
    s.triangles += static_cast<double>(counts.triangles);
    s.allocations += static_cast<double>(allocations - lastAllocations_);
    s.Add(place);
    // Read again, so that writing a row is not charged to the frames.
    lastCpu_ = ProcessCpuMs();
    lastWall_ = WallMs();
    lastAllocations_ = engine::HeapAllocations();
}

void FrameStats::Flush(int second) {
    Sample& s = *current_;
    // Guards the divisions below and the lookup of the commonest place, which needs at least one
    // entry; each counted frame adds one.
    if (s.frames == 0) return;
    const double n = s.frames;
    Row row{second,          s.frames,         s.cpuMs / n, s.wallMs / n, s.drawCalls / n,
            s.triangles / n, s.allocations / n, {}};
    // On a tie max_element gives the first, so the place seen earlier in that second names the
    // row.
    const auto most = std::max_element(s.places.begin(), s.places.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    row.place = most->first;
    out_ << row.second << '\t' << row.frames << '\t' << Fixed(row.cpuMs, 2) << '\t' << Fixed(row.wallMs, 2)
         << '\t' << Fixed(row.drawCalls, 0) << '\t' << Fixed(row.triangles, 0) << '\t'
         << Fixed(row.allocations, 1) << '\t' << row.place << '\n';
    // Hands finished rows to the system at once, so they survive if the program ends abruptly.
    out_.flush();
    rows_.push_back(std::move(row));
    *current_ = Sample{};
}

void FrameStats::Finish() {
    if (finished_) return;
    // Set first, so that later calls to EndFrame or Finish leave the closed file alone.
    finished_ = true;
    // Has to precede the summary, which would otherwise miss the last second.
    Flush(current_->second);
    out_ << Summary(rows_) << '\n';
    out_.close();
}

// The controller's presence decides first: a manager alone means the logo. With a controller but
// no manager the state is taken as Playing, which leads to the room number.
std::string FrameStats::PlaceOf(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    const auto* manager = scenes.FindFirstObjectOfType<game::GameManager>();
    const auto* house = scenes.FindFirstObjectOfType<game::SceneController>();
    if (!manager && !house) return "-";
    if (!house) return "logo";
    const game::GameState state = manager ? manager->gameState() : game::GameState::Playing;
    if (state == game::GameState::Intro) return "intro";
    if (state == game::GameState::GameTitle) return "title";
    return "Room" + std::to_string(house->GetActualRoomNumber());
}

// Rows are weighted by their frames: 60 frames at 2 ms and 30 at 5 ms average 3 ms, not 3.5.
std::string FrameStats::Summary(const std::vector<Row>& rows) {
    if (rows.empty()) return "summary: no frames";
    // Frame-weighted means per place, and each place's worst second; places in order of
    // first appearance.
    struct Totals {
        int frames = 0, seconds = 0;
        double cpu = 0.0, worstCpu = 0.0, wall = 0.0, allocations = 0.0;
    };
    // The map sorts by name, so the order of appearance is kept apart.
    std::vector<std::string> order;
    std::map<std::string, Totals> byPlace;
    Totals all;
    for (const Row& r : rows) {
        // Must come before the indexing below, which creates the entry and would hide that the
        // place is new.
        if (!byPlace.contains(r.place)) order.push_back(r.place);
        // Adds the row to its place and to the grand total in the same way, so the two cannot
        // disagree. A partial second counts as a whole one in `seconds`.
        for (Totals* t : {&byPlace[r.place], &all}) {
            t->frames += r.frames;
            ++t->seconds;
            t->cpu += r.cpuMs * r.frames;
            t->wall += r.wallMs * r.frames;
            t->allocations += r.allocations * r.frames;
            t->worstCpu = std::max(t->worstCpu, r.cpuMs);
        }
    }
    auto describe = [](const Totals& t) {
        const double n = std::max(t.frames, 1);
        return "cpu_ms " + Fixed(t.cpu / n, 1) + " (worst second " + Fixed(t.worstCpu, 1) + "), wall_ms " +
               Fixed(t.wall / n, 1) + ", allocs " + Fixed(t.allocations / n, 1);
    };
    std::string line = "summary: " + std::to_string(all.frames) + " frames in " + std::to_string(all.seconds) +
                       " s; all: " + describe(all);
    for (const std::string& place : order) line += "; " + place + ": " + describe(byPlace[place]);
    return line;
}

}  // namespace app
