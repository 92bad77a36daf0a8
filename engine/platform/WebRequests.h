// The web GET service: a small pool of worker threads runs the requests (HttpFetch), and Poll,
// on the main loop, completes the finished ones and times out the ones past their deadline.
// Shutdown stops every request and joins the threads.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace engine {

class WebRequests {
public:
    static constexpr int kWorkers = 2;

    WebRequests();
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a GET; the request completes in a later Poll.
    std::shared_ptr<WebRequest> Get(std::string address, WebRequestOptions options = {});

    /// Completes finished requests (their callbacks run here) and stops late ones.
    void Poll();
    /// Stops every request and joins the workers; later requests fail at once.
    void Shutdown();

    size_t inFlight() const { return inFlight_.size(); }

private:
    friend class WebRequest;
    struct Job;
    void Abort(const WebRequest& request);
    void Work();

    std::vector<std::pair<std::shared_ptr<Job>, std::shared_ptr<WebRequest>>> inFlight_;  // main thread only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::shared_ptr<Job>> finished_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
