// One asynchronous web GET. It runs on a worker thread of WebRequests and completes on the main
// loop, so a routine can `co_await WaitFor(request)` and then read the reply.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Context;
class WebRequests;

struct WebRequestOptions {
    double timeoutSeconds = 15.0;  // for the whole exchange, redirects included
    size_t maxBytes = 8u << 20;    // a longer body fails the request
};

class WebRequest : public AsyncOperation {
public:
    /// Starts a GET of `address` (http or https) through the context's WebRequests. Without
    /// that service the request completes at once with an error.
    static std::shared_ptr<WebRequest> Get(Context& context, std::string address,
                                           WebRequestOptions options = {});

    const std::string& address() const { return address_; }
    /// Done with a 2xx reply within the limits.
    bool succeeded() const { return isDone() && error_.empty(); }
    /// The HTTP status of the reply, 0 when none came.
    int responseCode() const { return responseCode_; }
    /// The reply's body (text or bytes); empty on failure.
    const std::string& text() const { return text_; }
    /// Why it failed: "HTTP 404", "timed out after 15 s", "connection refused by host:port",
    /// "body too large (...)", "bad address: ..."; empty on success.
    const std::string& error() const { return error_; }

    /// Stops the request; it completes (on the main loop) with the error "aborted".
    void Abort();

    explicit WebRequest(std::string address) : address_(std::move(address)) {}

private:
    friend class WebRequests;
    void Finish(int responseCode, std::string text, std::string error);

    std::string address_;
    std::string text_;
    std::string error_;
    int responseCode_ = 0;
    WebRequests* owner_ = nullptr;
};

}  // namespace engine
