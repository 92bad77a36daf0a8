// The analytics service: named events with string, int or float values. Each event is kept in
// memory (the latest ones, for the state dump) and, with a data folder, appended as one JSON line
// to "analytics.jsonl" by a writer thread, so posting never blocks or fails the caller.
//
//   {"event":"RateButton","params":{"Rating":5},"time":12.5,"utc":"2024-05-01T10:00:00Z"}
//
// "time" is game time in seconds.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

class Clock;
class StateWriter;

/// One parameter value: text, a whole number or a number.
class AnalyticsValue {
public:
    AnalyticsValue(const char* v) : value_(std::string(v ? v : "")) {}
    AnalyticsValue(std::string v) : value_(std::move(v)) {}
    AnalyticsValue(std::string_view v) : value_(std::string(v)) {}
    AnalyticsValue(int v) : value_(v) {}
    AnalyticsValue(float v) : value_(static_cast<double>(v)) {}
    AnalyticsValue(double v) : value_(v) {}

    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isFloat() const { return std::holds_alternative<double>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    int AsInt() const { return std::get<int>(value_); }
    double AsFloat() const { return std::get<double>(value_); }

    bool operator==(const AnalyticsValue&) const = default;

private:
    std::variant<std::string, int, double> value_;
};

using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    double time = 0.0;  // game time
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxKept = 500;            // events kept in memory
    static constexpr size_t kMaxFileBytes = 4u << 20;  // then the file moves to ".1"

    /// Events appended in `folder`; an empty folder keeps them in memory only.
    Analytics(const Clock& clock, std::string folder = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Post(std::string_view eventName) { Post(eventName, {}); }
    void Post(std::string_view eventName, AnalyticsParams eventData);

    /// The latest events, oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    size_t postedCount() const { return posted_; }
    std::string path() const;

    /// Reports a failing file once in the log (main loop).
    void Poll();
    /// Waits until every posted line is in the file.
    void Flush();

    void WriteState(StateWriter& out) const;

private:
    bool StartWriter();  // with mutex_ held
    void Write();

    const Clock& clock_;
    std::string folder_;
    std::deque<AnalyticsEvent> events_;
    size_t posted_ = 0;
    bool reportedFailure_ = false;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> lines_;  // waiting for the writer
    std::string failure_;             // set by the writer, cleared when a write succeeds
    std::thread writer_;
    bool writing_ = false;
    bool stopping_ = false;
};

}  // namespace engine
