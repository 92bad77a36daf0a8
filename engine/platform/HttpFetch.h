// One blocking HTTP GET with the platform's rules: a deadline for the whole exchange, a size
// limit on the body, verified certificates, at most a few redirects and never from https down
// to http. Worker threads run it; another thread may cancel it through its HttpFetchControl.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace httplib {
class ClientImpl;
}

namespace engine {

struct HttpFetchOptions {
    double timeoutSeconds = 15.0;
    size_t maxBytes = 8u << 20;
    int maxRedirects = 5;
};

struct HttpFetchResult {
    bool ok = false;  // a 2xx reply within the limits
    int status = 0;   // the last reply's HTTP status, 0 when none came
    std::string body;
    std::string error;  // empty when ok
};

/// Lets another thread stop a running fetch at once.
class HttpFetchControl {
public:
    /// Stops the fetch; it ends with "aborted".
    void Cancel();
    /// Stops the fetch; it ends with "timed out".
    void TimeOut();
    bool cancelled() const { return cancelled_; }
    bool timedOut() const { return timedOut_; }
    /// Closes the running client's socket again. A stop that lands while the client is still
    /// connecting closes nothing, so the owner repeats it until the fetch has ended.
    void Stop();

    // For HttpFetch: the client that is running now, so Cancel can close its socket.
    bool Attach(httplib::ClientImpl* client);
    void Detach();

private:
    std::mutex mutex_;
    httplib::ClientImpl* client_ = nullptr;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> timedOut_{false};
};

HttpFetchResult HttpFetch(const std::string& address, const HttpFetchOptions& options,
                          HttpFetchControl& control);

}  // namespace engine
