/*
 * Records posted events in memory and hands them as JSON text to a background thread that appends
 * them to a file. Post builds the line on the caller's thread and queues it in lines_; Write takes
 * the whole queue as a batch and does the file work without holding the lock. mutex_ guards the
 * queue, failure_ and the two flags, while events_, posted_ and reportedFailure_ are used without
 * it and so belong to the posting thread. The writer leaves its errors in failure_, which Poll
 * turns into log warnings.
 */
#include "engine/platform/Analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

nlohmann::json ToJson(const AnalyticsValue& v) {
    if (v.isString()) return v.AsString();
    if (v.isInt()) return v.AsInt();
    return v.AsFloat();
}

}  // namespace

Analytics::Analytics(const Clock& clock, std::string folder) : clock_(clock), folder_(std::move(folder)) {}

// The flag is set under the lock so that the writer cannot miss it between testing its condition
// and going to sleep. The join must finish before the members go, as the thread uses them; Write
// empties the queue before it returns.
Analytics::~Analytics() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

std::string Analytics::path() const {
    return folder_.empty() ? std::string() : files::Join(folder_, kFileName);
}

void Analytics::Post(std::string_view eventName, AnalyticsParams eventData) {
    ++posted_;
    AnalyticsEvent event{std::string(eventName), std::move(eventData), clock_.time()};
    if (!folder_.empty()) {
        nlohmann::json line = {{"event", event.name}, {"params", nlohmann::json::object()}};
        for (const auto& [key, value] : event.params) line["params"][key] = ToJson(value);
        line["time"] = event.time;
        line["utc"] = UtcNow();
        // Text that is not UTF-8 is written with replacement characters rather than dropped.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::lock_guard lock(mutex_);
        // The writer starts with the first line to be saved, so an object that posts nothing has
        // no thread.
        if (!stopping_ && StartWriter()) {
            lines_.push_back(std::move(text));
            wake_.notify_one();
        }
    }
    events_.push_back(std::move(event));
    // With 500 events kept, the 501st pushes out the oldest.
    if (events_.size() > kMaxKept) events_.pop_front();
}

bool Analytics::StartWriter() {
    // The thread stays joinable until the destructor joins it, so it is started successfully only
    // once.
    if (writer_.joinable()) return true;
    try {
        writer_ = std::thread([this] { Write(); });
        return true;
    } catch (const std::system_error& e) {
        // No thread to spare: the event stays in memory only, and the caller carries on.
        failure_ = std::string("cannot start the writer: ") + e.what();
        return false;
    }
}

void Analytics::Write() {
    const std::string file = path();
    for (;;) {
        std::vector<std::string> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !lines_.empty(); });
            if (lines_.empty()) return;  // stopping, and everything is written
            // Swapping empties the queue in one short step, so callers can go on posting during
            // the disk work. writing_ is set under the same lock; otherwise Flush could see an
            // empty queue and return while this batch is still in hand.
            batch.swap(lines_);
            writing_ = true;
        }
        std::string text;
        for (const std::string& line : batch) text += line + "\n";
        std::string error;
        bool ok = files::MakeFolders(folder_, &error);
        if (ok) {
            struct stat st {};
            // The size is tested before the batch is added, so the file can pass 4194304 bytes by
            // the last batch. lstat does not follow links, so only a regular file is moved, and
            // the rename replaces an earlier ".1".
            if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<size_t>(st.st_size) > kMaxFileBytes) {
                std::rename(file.c_str(), (file + ".1").c_str());
            }
            const int fd = files::OpenForAppend(file, &error);
            if (fd < 0) {
                ok = false;
            } else {
                std::string_view rest = text;
                while (ok && !rest.empty()) {
                    // write may take only part of the text, so the loop drops what was taken and
                    // goes on with the rest; a call interrupted by a signal is simply repeated.
                    const ssize_t n = ::write(fd, rest.data(), rest.size());
                    if (n < 0 && errno == EINTR) continue;
                    if (n < 0) {
                        ok = false;
                        error = "cannot write " + file + ": " + files::ErrorText(errno);
                    } else {
                        rest.remove_prefix(static_cast<size_t>(n));
                    }
                }
                ::close(fd);
            }
        }
        std::lock_guard lock(mutex_);
        failure_ = ok ? std::string() : error;
        writing_ = false;
        idle_.notify_all();
    }
}

void Analytics::Poll() {
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the lock is not held while logging.
        failure = failure_;
    }
    if (failure.empty()) {
        // A success rearms the warning, so a later failure is reported again, while a lasting one
        // is logged once.
        reportedFailure_ = false;
    } else if (!reportedFailure_) {
        Log::Warning("analytics events not saved: " + failure);
        reportedFailure_ = true;
    }
}

void Analytics::Flush() {
    std::unique_lock lock(mutex_);
    // Without a writer nobody would signal idle_, so the wait ends at once.
    idle_.wait(lock, [&] { return (lines_.empty() && !writing_) || !writer_.joinable(); });
}

void Analytics::WriteState(StateWriter& out) const {
    out.Field("posted", static_cast<int>(posted_));
    out.Begin("events", true);
    for (const AnalyticsEvent& e : events_) {
        out.Begin("");
        out.Field("name", e.name);
        out.Field("time", e.time);
        out.Begin("params");
        for (const auto& [key, value] : e.params) {
            // The type must be tested first, because std::get throws when the variant holds
            // another one.
            if (value.isString()) {
                out.Field(key, value.AsString());
            } else if (value.isInt()) {
                out.Field(key, value.AsInt());
            } else {
                out.Field(key, value.AsFloat());
            }
        }
        out.End();
        out.End();
    }
    out.End();
}

}  // namespace engine
