/*
 * Runs web requests against a small local server and checks what each one reports once it is done:
 * success, response code, text and error. A request is started with an engine's context, and its
 * result shows up only as frames are stepped, so most tests pump the engine until the request is
 * done before they read it. The server's routes each provoke one outcome, such as a late reply, an
 * oversized body or an endless redirect. Further tests cover a context with no engine, a
 * certificate nobody vouches for, and the splitting and resolving of addresses.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequests.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LocalWebServer;
using test::PumpUntil;
using test::TestEngine;

// The server object is handed in beside the route table because the slow route naps through it;
// the other handlers need no state.
void Routes(httplib::Server& s, LocalWebServer& self) {
    s.Get("/hello",
          [](const httplib::Request&, httplib::Response& r) { r.set_content("hello there", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content("no such page", "text/plain");
    });
    // The five-second nap must stay well above the limits set against it: the 0.3 s time-out and
    // the 3 s allowed for shutting the engine down. A shorter nap could let those tests pass on an
    // ordinary reply.
    s.Get("/slow", [&self](const httplib::Request&, httplib::Response& r) {
        self.Nap(5.0);
        r.set_content("late", "text/plain");
    });
    // 65536 bytes, far over the 1000 byte limit the failure case sets, and announced in the
    // reply's length header.
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(size_t{64} * 1024, 'x'), "text/plain");
    });
    // A body whose length is not announced up front.
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
        // The provider is called again and again with the count of bytes sent so far. Sixteen
        // chunks of 4096 reach 65536, and the next call ends the body. A false result from the
        // write stops the sending when the client has hung up.
        r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= size_t{64} * 1024) {
                sink.done();
                return true;
            }
            const std::string chunk(4096, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
    // Points at itself, so only the client's own limit on redirects ends the exchange.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
}

class WebRequestTest : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // wait the caller still gets the request, though it is not done yet.
    std::shared_ptr<WebRequest> GetAndWait(const std::string& address, WebRequestOptions options = {}) {
        auto request = WebRequest::Get(t.context(), address, options);
        EXPECT_TRUE(PumpUntil(t, [&] { return request->isDone(); })) << address;
        return request;
    }

    // Members are destroyed in reverse order, so the engine goes before the server its requests
    // talk to.
    LocalWebServer server{Routes};
    TestEngine t;
};

TEST_F(WebRequestTest, ReplyArrivesOnTheMainLoopNotBefore) {
    auto request = WebRequest::Get(t.context(), server.Url("/hello"));
    // Even a fast reply waits for a frame: completion callbacks only run between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(PumpUntil(t, [&] { return request->isDone(); }));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello there");
    EXPECT_EQ(request->error(), "");
}

// What the request must report for one bad exchange. The error is compared by its start only, so
// details such as a port number may follow.
struct FailureCase {
    const char* name;
    std::string path;  // on the local server; empty for the address below
    std::string address;
    WebRequestOptions options;
    std::string errorStart;
    int responseCode;
};

TEST_F(WebRequestTest, EachFailureHasAClearError) {
    // The port differs from run to run, which is why the expected error for this case stops right
    // after the colon.
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/hello";
    // The response code is kept where the exchange ended on a reply's status, 404 for the missing
    // page and 302 for the last redirect of the loop. It is 0 for a body over the limit, even
    // though the server did answer.
    const FailureCase cases[] = {
        {"not found", "/missing", "", {}, "HTTP 404", 404},
        {"time-out", "/slow", "", {.timeoutSeconds = 0.3}, "timed out after 0.3 s", 0},
        {"announced body too large",
         "/big",
         "",
         {.maxBytes = 1000},
         "body too large (more than 1000 bytes)",
         0},
        {"streamed body too large", "/big-chunked", "", {.maxBytes = 1000}, "body too large", 0},
        {"connection refused", "", closed, {}, "could not connect to 127.0.0.1:", 0},
        {"no scheme", "", "example.com/page", {}, "bad address: address has no scheme", 0},
        {"other scheme", "", "ftp://example.com/x", {}, "bad address: scheme \"ftp\"", 0},
        {"space in address", "", "http://example.com/a b", {}, "bad address: address holds characters", 0},
        {"user name", "", "http://user@example.com/", {}, "bad address: address carries a user name", 0},
        {"bad port", "", "http://127.0.0.1:99999/", {}, "bad address: bad port", 0},
        {"redirect loop", "/loop", "", {}, "too many redirects", 302},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = GetAndWait(c.path.empty() ? c.address : server.Url(c.path), c.options);
        EXPECT_FALSE(request->succeeded());
        EXPECT_TRUE(request->error().starts_with(c.errorStart)) << request->error();
        EXPECT_EQ(request->responseCode(), c.responseCode);
        // Holds for the 404 as well, whose reply did carry a page: a failed request does not pass
        // that page on as text.
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowed) {
    auto request = GetAndWait(server.Url("/moved"));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "hello there");
}

// A component whose routine waits for a request. The result stays empty until the routine resumes,
// which lets the test see whether it has.
struct Fetcher : Component {
    std::string got;
    std::shared_ptr<WebRequest> request;
    // The address is taken by value so that it lives in the routine's own frame; the caller's
    // temporary string is gone once the starting statement ends.
    Routine Fetch(std::string address) {
        request = WebRequest::Get(context(), address);
        co_await WaitFor(request);
        // A failure also leaves a non-empty result, so the test's wait ends and the comparison
        // shows the error.
        got = request->succeeded() ? request->text() : "error: " + request->error();
    }
};

TEST_F(WebRequestTest, RoutineAwaitsTheReply) {
    Fetcher& f = t.Create("Fetcher").AddComponent<Fetcher>();
    f.StartRoutine(f.Fetch(server.Url("/hello")));
    t.StepFrames(1);
    EXPECT_EQ(f.got, "");
    // Waits for the routine's result and not for the request, since the routine has to resume
    // after the request is done.
    ASSERT_TRUE(PumpUntil(t, [&] { return !f.got.empty(); }));
    EXPECT_EQ(f.got, "hello there");
}

TEST_F(WebRequestTest, AbortedRequestEndsWithAbortedError) {
    auto request = WebRequest::Get(t.context(), server.Url("/slow"));
    t.StepFrames(1);
    // Aborting does not replace the wait: the test goes on pumping until the request is done and
    // reads the error after that.
    request->Abort();
    ASSERT_TRUE(PumpUntil(
        t, [&] { return request->isDone(); }, 3.0));
    EXPECT_EQ(request->error(), "aborted");
}

TEST(WebRequestsShutdown, StopsSlowRequestsAndJoins) {
    LocalWebServer server{Routes};
    auto started = std::chrono::steady_clock::now();
    // Declared outside the inner block so that it outlives the engine and can still be asked about
    // its state.
    std::shared_ptr<WebRequest> request;
    {
        TestEngine t;
        request = WebRequest::Get(t.context(), server.Url("/slow"));
        // Two frames and a short sleep let the exchange get under way, so the engine is torn down
        // with a request in flight.
        t.StepFrames(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The engine is gone; the slow exchange did not hold it for the server's five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // No frame ran after the teardown began to deliver a result, so the request stays unfinished
    // for good.
    EXPECT_FALSE(request->isDone());
}

// A bare context has no request service. The caller still gets a request object, already done, and
// needs no frame to learn of the failure.
TEST(WebRequestWithoutService, FailsAtOnce) {
    Context context;
    auto request = WebRequest::Get(context, "http://127.0.0.1/");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "web requests are not available");
}

// ---- certificates ----------------------------------------------------------------------------

// A self-signed certificate for 127.0.0.1, as a server would have that nobody vouches for.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds. As it is made anew for each run, it cannot expire between
    // runs.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This name belongs to the certificate and must not be freed on its own. Using it as the
    // issuer too makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Signing comes after all fields are set, because the signature covers them. The call returns
    // the signature's size, or 0 on failure.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // Both files are tested before anything is written to them. The null cipher leaves the key
    // without a passphrase, so the server can load it unattended.
    ok = ok && c && k && PEM_write_X509(c, cert) &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(WebRequestHttps, UntrustedCertificateIsRefused) {
    test::TempFolder folder;
    ASSERT_TRUE(WriteSelfSignedCertificate(folder / "cert.pem", folder / "key.pem"));
    httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret",
               [](const httplib::Request&, httplib::Response& r) { r.set_content("secret", "text/plain"); });
    // Binding before the thread starts makes the port known here and leaves only the blocking
    // listen call to the thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    TestEngine t;
    auto request = WebRequest::Get(t.context(), "https://127.0.0.1:" + std::to_string(port) + "/secret");
    // From here on only EXPECT is used: an ASSERT would return early and destroy a thread that was
    // not joined, which ends the whole program.
    EXPECT_TRUE(PumpUntil(t, [&] { return request->isDone(); }));
    EXPECT_FALSE(request->succeeded());
    EXPECT_TRUE(request->error().starts_with("certificate check failed")) << request->error();
    EXPECT_EQ(request->text(), "");
    // Stopping must come first, since the thread's listen call returns only then and the join
    // would wait forever.
    server.stop();
    thread.join();
}

// ---- addresses -------------------------------------------------------------------------------

TEST(WebAddress, SplitsAndResolves) {
    // Scheme and host come out in lower case, the query stays in the target and the fragment is
    // dropped.
    auto a = WebAddress::Parse("HTTPS://Example.COM:8443/a/b?q=1#frag");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->scheme, "https");
    EXPECT_EQ(a->host, "example.com");
    EXPECT_EQ(a->port, 8443);
    EXPECT_EQ(a->target, "/a/b?q=1");
    // An address without a path gets a slash, so the target is "/" followed by the query.
    EXPECT_EQ(WebAddress::Parse("http://h?x=1")->target, "/?x=1");
    EXPECT_EQ(WebAddress::Parse("http://[::1]/")->Origin(), "http://[::1]:80");
    // A relative path replaces what follows the last slash, "b?q=1" here, and keeps host and port.
    EXPECT_EQ(a->Resolve("c")->ToString(), "https://example.com:8443/a/c");
    EXPECT_EQ(a->Resolve("/top")->ToString(), "https://example.com:8443/top");
    // Only the scheme is inherited here: the port falls back to 443 for https and does not stay
    // 8443.
    EXPECT_EQ(a->Resolve("//other.org/x")->ToString(), "https://other.org:443/x");
    EXPECT_EQ(a->Resolve("http://plain.org/")->scheme, "http");
}

}  // namespace
}  // namespace engine
