/*
 * Runs one GET per loop pass and follows redirects itself, so that each new address meets the same
 * rules before it is contacted. All passes share one deadline, and each gets a fresh client whose
 * time-outs are the time still left. The control object ties in the other thread: Attach publishes
 * the client before the request, Detach withdraws it before the client is destroyed, and the flags
 * decide afterwards which error is reported.
 */
#include "engine/platform/HttpFetch.h"

#include <httplib.h>

#include <cerrno>
#include <cmath>
#include <memory>

#include "engine/platform/WebAddress.h"

namespace engine {

// The lock is held during stop, so Detach waits for it and the client cannot be destroyed in the
// middle of the call.
void HttpFetchControl::Stop() {
    std::lock_guard lock(mutex_);
    if (client_) client_->stop();
}

void HttpFetchControl::Cancel() {
    // The flag is set before Stop takes the lock. Either Attach then sees the flag and refuses the
    // client, or Stop finds the client already attached; the reverse order would leave a gap in
    // which the request is missed.
    cancelled_ = true;
    Stop();
}

void HttpFetchControl::TimeOut() {
    timedOut_ = true;
    Stop();
}

bool HttpFetchControl::Attach(httplib::ClientImpl* client) {
    std::lock_guard lock(mutex_);
    // A refused client is never run or detached: keeping it would leave a dangling pointer.
    const bool go = !cancelled_ && !timedOut_;
    client_ = go ? client : nullptr;
    return go;
}

void HttpFetchControl::Detach() {
    std::lock_guard lock(mutex_);
    client_ = nullptr;
}

namespace {

using Clock = std::chrono::steady_clock;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

void SetTimeouts(httplib::ClientImpl& client, double seconds) {
    // The floor keeps a tiny remainder from rounding to a zero time-out. For example 2.5 becomes 2
    // s and 500000 us, and 0.0001 becomes 0 s and 1000 us.
    seconds = std::max(seconds, 0.001);
    const auto sec = static_cast<time_t>(seconds);
    const auto usec = static_cast<time_t>(std::lround((seconds - static_cast<double>(sec)) * 1e6));
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
}

std::string DescribeFailure(httplib::Error error, int savedErrno, const WebAddress& address) {
    const std::string where = address.host + ":" + std::to_string(address.port);
    switch (error) {
        case httplib::Error::Connection:
            // errno is only a hint here: the library may have touched it since the failure.
            if (savedErrno == ECONNREFUSED) return "could not connect to " + where + " (refused)";
            return "could not connect to " + where;
        case httplib::Error::ConnectionTimeout:
            return "timed out connecting to " + where;
        case httplib::Error::Read:
            return "connection to " + where + " lost while reading the reply";
        case httplib::Error::Write:
            return "connection to " + where + " lost while sending the request";
        case httplib::Error::SSLConnection:
            return "secure connection to " + where + " failed";
        case httplib::Error::SSLLoadingCerts:
            return "cannot load the system's certificates";
        case httplib::Error::SSLServerVerification:
            return "certificate check failed for " + address.host;
        case httplib::Error::Compression:
            return "reply could not be decompressed";
        default:
            return "request failed (" + httplib::to_string(error) + ")";
    }
}

}  // namespace

HttpFetchResult HttpFetch(const std::string& address, const HttpFetchOptions& options,
                          HttpFetchControl& control) {
    HttpFetchResult out;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options.timeoutSeconds));
    const std::string timedOutText = "timed out after " + Seconds(options.timeoutSeconds) + " s";
    std::string why;
    std::optional<WebAddress> current = WebAddress::Parse(address, &why);
    if (!current) {
        out.error = "bad address: " + why;
        return out;
    }
    // hop counts the redirects already followed. With maxRedirects at 5, requests run for hops 0
    // to 5, and a redirect in the sixth reply is refused.
    for (int hop = 0;; ++hop) {
        std::unique_ptr<httplib::ClientImpl> client;
        if (current->scheme == "https") {
            auto ssl = std::make_unique<httplib::SSLClient>(current->host, current->port);
            if (!ssl->is_valid()) {
                out.error = "secure connections are not available";
                return out;
            }
            client = std::move(ssl);
        } else {
            client = std::make_unique<httplib::ClientImpl>(current->host, current->port);
        }
        client->enable_server_certificate_verification(true);
        // The library must not follow redirects on its own, or the limit and the https rule below
        // would be bypassed.
        client->set_follow_location(false);
        client->set_keep_alive(false);
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0.0) {
            out.error = timedOutText;
            return out;
        }
        SetTimeouts(*client, left);

        std::string body;
        bool tooLarge = false;
        // Refuses a reply by its declared length before any body is read. A missing or unusable
        // length is let through, because onBody counts the real bytes.
        auto onHeaders = [&](const httplib::Response& response) {
            if (response.has_header("Content-Length")) {
                const std::string length = response.get_header_value("Content-Length");
                errno = 0;
                const unsigned long long n = std::strtoull(length.c_str(), nullptr, 10);
                if (errno == 0 && n > options.maxBytes) {
                    tooLarge = true;
                    return false;
                }
            }
            return true;
        };
        auto onBody = [&](const char* data, size_t size) {
            // The client's read time-out covers each wait separately, so a server that keeps
            // sending a little at a time is stopped here by the overall deadline.
            if (control.cancelled() || control.timedOut() || Clock::now() > deadline) return false;
            // Checked before appending, so body never grows past maxBytes; a body of exactly that
            // size is accepted.
            if (body.size() + size > options.maxBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        };

        if (!control.Attach(client.get())) {
            out.error = control.timedOut() ? timedOutText : "aborted";
            return out;
        }
        httplib::Result result = client->Get(current->target, onHeaders, onBody);
        // Taken before Detach, whose locking may change errno.
        const int savedErrno = errno;
        control.Detach();

        // These three checks come before the result is examined: a handler that returns false or a
        // closed socket also makes the request fail, and the library's error would hide the real
        // cause.
        if (tooLarge) {
            out.error = "body too large (more than " + std::to_string(options.maxBytes) + " bytes)";
            return out;
        }
        if (control.cancelled()) {
            out.error = "aborted";
            return out;
        }
        if (control.timedOut()) {
            out.error = timedOutText;
            return out;
        }
        if (!result) {
            // A read time-out is the deadline itself: both were set to the time that was left.
            const bool late = Clock::now() >= deadline - std::chrono::milliseconds(20);
            // Canceled means that a handler returned false. Size, cancel and time-out flags were
            // dealt with above, so only the deadline test in onBody is left as the reason.
            out.error = late || result.error() == httplib::Error::Canceled
                            ? timedOutText
                            : DescribeFailure(result.error(), savedErrno, *current);
            return out;
        }
        out.status = result->status;
        // A 3xx reply without a Location, such as 304, is not followed and ends below as "HTTP
        // 304".
        if (out.status >= 300 && out.status < 400 && result->has_header("Location")) {
            if (hop >= options.maxRedirects) {
                out.error = "too many redirects";
                return out;
            }
            // Resolved against the address just fetched, not the first one, so a relative Location
            // works after several hops.
            std::optional<WebAddress> next = current->Resolve(result->get_header_value("Location"), &why);
            if (!next) {
                out.error = "bad redirect: " + why;
                return out;
            }
            if (current->scheme == "https" && next->scheme == "http") {
                out.error = "redirect from https to http refused";
                return out;
            }
            // The body of the redirect reply is dropped; the next pass starts with an empty one
            // and a new client.
            current = std::move(next);
            continue;
        }
        if (out.status < 200 || out.status >= 300) {
            out.error = "HTTP " + std::to_string(out.status);
            return out;
        }
        out.ok = true;
        out.body = std::move(body);
        return out;
    }
}

}  // namespace engine
