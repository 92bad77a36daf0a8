// Shared by the platform tests: a temporary folder that cleans up after itself, a local web
// server on 127.0.0.1, frame pumping for work that finishes on other threads, a state dump
// written as JSON, and a guard that ends a test stuck on a FIFO instead of hanging the run.
#pragma once

// Debian's cpp-httplib is a compiled library built with these; the classes must match it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/StateWriter.h"
#include "engine/runtime/TestSupport.h"

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snugrow-platform-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    /// Names in the folder, sorted.
    std::vector<std::string> List(const std::string& sub = {}) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator(sub.empty() ? path_ : path_ + "/" + sub, ec)) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

/// Kills the test program if it is still inside the guarded block after `seconds`: a test of
/// something that must not block fails there rather than waiting for ever.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 20) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

/// A FIFO at `path` with no one at either end.
inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Whether `text` has the shape of `pattern`: '#' stands for a decimal digit, 'h' for a
/// lower-case hex digit, anything else for itself.
inline bool FitsPattern(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (pattern[i] == '#'   ? !digit
            : pattern[i] == 'h' ? !(digit || (c >= 'a' && c <= 'f'))
                                : c != pattern[i]) {
            return false;
        }
    }
    return true;
}

/// Options for an engine that keeps its data in `folder`.
inline EngineOptions WithDataDir(const std::string& folder) {
    EngineOptions options;
    options.platform.dataDir = folder;
    return options;
}

/// Collects what a WriteState call exports as one JSON document.
class JsonStateWriter : public StateWriter {
public:
    JsonStateWriter() { stack_.push_back(&root_); }

    void Field(std::string_view name, bool value) override { Put(name, value); }
    void Field(std::string_view name, int value) override { Put(name, value); }
    void Field(std::string_view name, double value) override { Put(name, value); }
    void Field(std::string_view name, std::string_view value) override { Put(name, std::string(value)); }
    void Field(std::string_view name, const Vector3& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z}));
    }
    void Begin(std::string_view name, bool array) override {
        stack_.push_back(&Put(name, array ? nlohmann::json::array() : nlohmann::json::object()));
    }
    void End() override { stack_.pop_back(); }

    const nlohmann::json& json() const { return root_; }

private:
    nlohmann::json& Put(std::string_view name, nlohmann::json value) {
        nlohmann::json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return top.back();
        }
        return top[std::string(name)] = std::move(value);
    }

    nlohmann::json root_ = nlohmann::json::object();
    std::vector<nlohmann::json*> stack_;
};

template <class T>
nlohmann::json StateOf(const T& service) {
    JsonStateWriter out;
    service.WriteState(out);
    return out.json();
}

/// Runs frames until `done` holds, sleeping a little between them so worker threads progress.
inline bool PumpUntil(TestEngine& t, const std::function<bool()>& done, double wallSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        t.StepFrames(1);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

/// An HTTP server on 127.0.0.1 at a free port. Routes are set up before it starts; it stops
/// (and wakes any slow handler) when destroyed.
class LocalWebServer {
public:
    explicit LocalWebServer(const std::function<void(httplib::Server&, LocalWebServer&)>& routes) {
        routes(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalWebServer() {
        stopping = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// Sleeps up to `seconds`, less if the server is stopping.
    void Nap(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

    std::atomic<bool> stopping{false};

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
};

/// A port on 127.0.0.1 where nothing listens (bound, then released).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace engine::test
