#include "engine/platform/WebRequests.h"

#include <pthread.h>

#include <csignal>

#include "engine/core/Context.h"
#include "engine/platform/HttpFetch.h"

namespace engine {

using SteadyClock = std::chrono::steady_clock;

struct WebRequests::Job {
    std::string address;
    HttpFetchOptions options;
    HttpFetchControl control;
    HttpFetchResult result;  // written by the worker before the job is handed back
    SteadyClock::time_point deadline;
    bool done = false;  // main thread: result handed back
};

// ---- WebRequest ------------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::Get(Context& context, std::string address,
                                            WebRequestOptions options) {
    if (WebRequests* service = context.Get<WebRequests>()) return service->Get(std::move(address), options);
    auto request = std::make_shared<WebRequest>(std::move(address));
    request->Finish(0, {}, "web requests are not available");
    return request;
}

void WebRequest::Abort() {
    if (owner_ && !isDone()) owner_->Abort(*this);
}

void WebRequest::Finish(int responseCode, std::string text, std::string error) {
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    owner_ = nullptr;
    Complete();
}

// ---- WebRequests -----------------------------------------------------------------------------

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
    Shutdown();
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string address, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(address);
    auto job = std::make_shared<Job>();
    job->address = std::move(address);
    job->options.timeoutSeconds = options.timeoutSeconds;
    job->options.maxBytes = options.maxBytes;
    // The worker keeps its own deadline; this one catches a worker stuck where no time-out
    // reaches (a slow name lookup, a connect that ignores its limit).
    job->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<double>(options.timeoutSeconds + 0.5));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            job->result.error = "web requests are shut down";
            finished_.push_back(job);
        } else {
            queue_.push_back(job);
            if (workers_.size() < static_cast<size_t>(kWorkers)) {
                workers_.emplace_back([this] { Work(); });
            }
            wake_.notify_one();
        }
    }
    request->owner_ = this;
    inFlight_.emplace_back(std::move(job), request);
    return request;
}

void WebRequests::Abort(const WebRequest& request) {
    for (auto& [job, r] : inFlight_) {
        if (r.get() == &request) job->control.Cancel();
    }
}

void WebRequests::Work() {
    // A peer that closes early must not kill the game with SIGPIPE; the write just fails.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpFetchResult result;
        if (job->control.cancelled()) {
            result.error = "aborted";
        } else {
            result = HttpFetch(job->address, job->options, job->control);
        }
        std::lock_guard lock(mutex_);
        job->result = std::move(result);
        finished_.push_back(std::move(job));
    }
}

void WebRequests::Poll() {
    const auto now = SteadyClock::now();
    for (auto& [job, request] : inFlight_) {
        if (now > job->deadline && !job->control.timedOut()) {
            job->control.TimeOut();
        } else if (job->control.cancelled() || job->control.timedOut()) {
            job->control.Stop();
        }
    }
    std::vector<std::shared_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        finished.swap(finished_);
    }
    std::vector<std::pair<std::shared_ptr<Job>, std::shared_ptr<WebRequest>>> completing;
    for (auto& job : finished) {
        for (size_t i = 0; i < inFlight_.size(); ++i) {
            if (inFlight_[i].first != job) continue;
            completing.push_back(std::move(inFlight_[i]));
            inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Callbacks may start new requests; inFlight_ is settled before they run.
    for (auto& [job, request] : completing) {
        HttpFetchResult& r = job->result;
        request->Finish(r.status, r.ok ? std::move(r.body) : std::string(),
                        r.ok ? std::string() : std::move(r.error));
    }
}

void WebRequests::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& job : queue_) job->control.Cancel();
        queue_.clear();
    }
    for (auto& [job, request] : inFlight_) job->control.Cancel();
    wake_.notify_all();
    for (std::thread& t : workers_) {
        if (t.joinable()) t.join();
    }
    workers_.clear();
    // Nobody is left to hear of these: the scenes are gone by now.
    for (auto& [job, request] : inFlight_) request->owner_ = nullptr;
    inFlight_.clear();
    std::lock_guard lock(mutex_);
    finished_.clear();
}

}  // namespace engine
