/*
 * Fetches content bundles by address and version, from disk when a usable copy exists and from the
 * network otherwise. A fetch waits in pending_ under an id while Tasks carry its work: the main
 * thread queues one, the worker runs it, and Poll takes the result back on the main thread. A
 * missing or damaged copy makes Poll start a download, whose completion queues a second Task for
 * the bytes. Poll has to be called regularly, or no worker result arrives.
 */
#include "engine/platform/BundleCache.h"

#include <dirent.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequests.h"

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

namespace {

// "<address hash, 16>-<address and version hash>.bundle": the prefix finds the older versions
// of the same address without an index file that could go stale.
std::string AddressPrefix(const std::string& address) {
    return Sha256Hex(address).substr(0, 16) + "-";
}

std::string FileName(const std::string& address, int version) {
    // The line break keeps pairs apart: without it, address "a1" with version 2 and "a" with
    // version 12 would both hash "a12".
    return AddressPrefix(address) + Sha256Hex(address + "\n" + std::to_string(version)) + ".bundle";
}

}  // namespace

// One job handed from thread to thread. The main thread fills the inputs, Run fills the results,
// and it moves through queue_ and done_ under the lock, so one thread at a time uses it.
struct BundleCache::Task {
    enum Kind { ReadCached, Store, ParseOnly } kind = ReadCached;
    int id = 0;
    std::string path;    // the cache file
    std::string prefix;  // of every cache file of this address
    std::string bytes;   // a download to check and store
    // Results.
    std::shared_ptr<const ContentBundle> bundle;
    std::string error;
    std::string warning;  // for the log, on the main thread
    bool missing = false;
};

BundleCache::BundleCache(std::string folder, WebRequests* web, BundleLimits limits)
    : folder_(std::move(folder)), web_(web), limits_(limits) {}

BundleCache::~BundleCache() {
    Shutdown();
}

std::string BundleCache::CachePath(const std::string& address, int version) const {
    return folder_.empty() ? std::string() : files::Join(folder_, FileName(address, version));
}

bool BundleCache::IsCached(const std::string& address, int version) const {
    return !folder_.empty() && files::Exists(CachePath(address, version));
}

std::shared_ptr<BundleFetch> BundleCache::Fetch(std::string address, int version) {
    auto fetch = std::make_shared<BundleFetch>(std::move(address), version);
    const int id = nextId_++;
    // Registered before any work starts, since Finish and Download look the fetch up by id. With
    // the cache stopped or no web requests, the fetch may be complete before it's returned.
    pending_[id].fetch = fetch;
    if (stopping_) {
        Finish(id, nullptr, "the bundle cache is shut down", false);
        return fetch;
    }
    if (folder_.empty()) {
        Download(id);
        return fetch;
    }
    auto task = std::make_shared<Task>();
    task->kind = Task::ReadCached;
    task->id = id;
    // address was moved from above, so it's read back from the fetch.
    task->path = CachePath(fetch->address(), version);
    Queue(std::move(task));
    return fetch;
}

void BundleCache::Queue(std::shared_ptr<Task> task) {
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    queue_.push_back(std::move(task));
    wake_.notify_one();
}

void BundleCache::Download(int id) {
    Pending& p = pending_[id];
    WebRequestOptions options;
    options.timeoutSeconds = downloadTimeoutSeconds;
    options.maxBytes = limits_.maxBytes;
    if (!web_) {
        Finish(id, nullptr, "download failed: web requests are not available", false);
        return;
    }
    p.download = web_->Get(p.fetch->address(), options);
    // The request may outlive this cache; the weak pointer expires with it, so the callback
    // returns before touching this.
    std::weak_ptr<int> alive = alive_;
    p.download->OnCompleted([this, id, alive] {
        if (alive.expired()) return;
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        // Taken out of pending_, so Shutdown won't abort a request that has already ended.
        std::shared_ptr<WebRequest> download = std::move(it->second.download);
        if (!download->succeeded()) {
            Finish(id, nullptr, "download failed: " + download->error(), false);
            return;
        }
        auto task = std::make_shared<Task>();
        task->kind = folder_.empty() ? Task::ParseOnly : Task::Store;
        task->id = id;
        task->path = CachePath(it->second.fetch->address(), it->second.fetch->version());
        task->prefix = AddressPrefix(it->second.fetch->address());
        task->bytes = download->text();
        Queue(std::move(task));
    });
}

void BundleCache::Finish(int id, std::shared_ptr<const ContentBundle> bundle, std::string error,
                         bool fromCache) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    std::shared_ptr<BundleFetch> fetch = std::move(it->second.fetch);
    // Removed before Complete, so code that runs on completion can start new fetches without
    // meeting this entry; the results are set first because that code reads them.
    pending_.erase(it);
    fetch->bundle_ = std::move(bundle);
    fetch->error_ = std::move(error);
    fetch->fromCache_ = fromCache;
    fetch->Complete();
}

// Runs on the worker without the lock: besides the task it reads only folder_ and limits_, which
// don't change after construction.
void BundleCache::Run(Task& task) const {
    std::string error;
    switch (task.kind) {
        case Task::ReadCached: {
            std::string bytes;
            const files::ReadStatus status =
                files::Read(task.path, limits_.maxBytes, bytes, &error, files::Links::Refuse);
            // No file is the normal first fetch, so it brings no warning; an unusable copy also
            // sets missing but warns and is deleted.
            if (status == files::ReadStatus::Missing) {
                task.missing = true;
                return;
            }
            if (status == files::ReadStatus::Ok) task.bundle = ContentBundle::Parse(bytes, limits_, &error);
            if (!task.bundle) {
                // A copy that no longer parses is worth nothing; fetch it again.
                task.missing = true;
                task.warning =
                    "cached bundle " + task.path + " is unusable (" + error + "); downloading it again";
                ::unlink(task.path.c_str());
            }
            return;
        }
        case Task::ParseOnly:
        case Task::Store: {
            task.bundle = ContentBundle::Parse(task.bytes, limits_, &error);
            if (!task.bundle) {
                task.error = error;
                return;
            }
            if (task.kind == Task::ParseOnly) return;
            // A failed write leaves the bundle set, so the fetch still succeeds and only a warning
            // is logged.
            if (!files::MakeFolders(folder_, &error) ||
                !files::WriteAtomically(task.path, task.bytes, &error)) {
                task.warning = "bundle not cached: " + error;
                return;
            }
            // The new version is in place: the older ones of this address can go.
            const std::string kept = task.path.substr(task.path.find_last_of('/') + 1);
            if (DIR* dir = ::opendir(folder_.c_str())) {
                while (dirent* entry = ::readdir(dir)) {
                    const std::string name = entry->d_name;
                    // Any other version goes, newer ones included: storing 3 after 5 removes 5.
                    if (name != kept && name.starts_with(task.prefix) && name.ends_with(".bundle")) {
                        ::unlink(files::Join(folder_, name).c_str());
                    }
                }
                ::closedir(dir);
            }
            return;
        }
    }
}

void BundleCache::Work() {
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping too, so a task queued while the worker was
            // busy isn't missed.
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        Run(*task);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(task));
    }
}

void BundleCache::Poll() {
    std::vector<std::shared_ptr<Task>> done;
    {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return;
        // Swapped out so the lock is free below: Finish may lead to a new Fetch, and Queue takes
        // the same non-recursive mutex.
        done.swap(done_);
    }
    for (auto& task : done) {
        if (!task->warning.empty()) Log::Warning(task->warning);
        if (task->kind == Task::ReadCached && task->missing) {
            Download(task->id);
        } else if (task->bundle) {
            Finish(task->id, std::move(task->bundle), {}, task->kind == Task::ReadCached);
        } else {
            Finish(task->id, nullptr, std::move(task->error), false);
        }
    }
}

void BundleCache::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Joined without holding the lock, which the worker needs to leave its wait or hand in its
    // last task. A task already running is finished first and its result dropped.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    done_.clear();
    for (auto& [id, p] : pending_) {
        if (p.download) p.download->Abort();
    }
    pending_.clear();
}

}  // namespace engine
