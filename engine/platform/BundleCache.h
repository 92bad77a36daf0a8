// A versioned cache of content bundles. Fetch(address, version) serves the cached copy of that
// version without the network; any other version is downloaded (through WebRequests), checked
// whole, stored atomically, and replaces the copy of the old version. Cache files are named by
// SHA-256 of the address and the version, never by anything the server sends; a damaged cached
// copy is thrown away and fetched again, and a damaged download never reaches the cache.
// Disk work and decoding run on a worker thread; fetches complete on the main loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/platform/ContentBundle.h"
#include "engine/platform/WebRequest.h"

namespace engine {

class WebRequests;

class BundleFetch : public AsyncOperation {
public:
    BundleFetch(std::string address, int version) : address_(std::move(address)), version_(version) {}

    const std::string& address() const { return address_; }
    int version() const { return version_; }
    /// The bundle, once done without error.
    const std::shared_ptr<const ContentBundle>& bundle() const { return bundle_; }
    bool succeeded() const { return isDone() && bundle_ != nullptr; }
    /// Why there is no bundle: the download's error or what is damaged.
    const std::string& error() const { return error_; }
    /// Served from the cache, without the network.
    bool fromCache() const { return fromCache_; }

private:
    friend class BundleCache;
    std::string address_;
    int version_;
    std::shared_ptr<const ContentBundle> bundle_;
    std::string error_;
    bool fromCache_ = false;
};

class BundleCache {
public:
    /// Bundles kept in `folder` (created when first needed); an empty folder caches nothing.
    BundleCache(std::string folder, WebRequests* web, BundleLimits limits = {});
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    /// True while fetches can be served.
    bool ready() const { return !stopping_; }

    /// Fetches version `version` of the bundle at `address`. Completes on the main loop.
    std::shared_ptr<BundleFetch> Fetch(std::string address, int version);

    /// The cache file that holds (or would hold) this version; empty without a folder.
    std::string CachePath(const std::string& address, int version) const;
    bool IsCached(const std::string& address, int version) const;

    /// Time-out of downloads (bundles are larger than most replies).
    double downloadTimeoutSeconds = 60.0;

    /// Completes the fetches whose work has finished.
    void Poll();
    /// Stops the worker; unfinished fetches never complete.
    void Shutdown();

private:
    struct Task;
    struct Pending {
        std::shared_ptr<BundleFetch> fetch;
        std::shared_ptr<WebRequest> download;
    };
    void Queue(std::shared_ptr<Task> task);
    void Download(int id);
    void Finish(int id, std::shared_ptr<const ContentBundle> bundle, std::string error, bool fromCache);
    void Work();
    void Run(Task& task) const;

    std::string folder_;
    WebRequests* web_;
    BundleLimits limits_;
    std::map<int, Pending> pending_;                         // main thread only
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // download callbacks outlive nothing
    int nextId_ = 1;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Task>> queue_;
    std::vector<std::shared_ptr<Task>> done_;
    std::thread worker_;
    bool stopping_ = false;
};

/// Lower-case hex SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
