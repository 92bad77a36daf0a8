// Where Application hands an address it has accepted: the desktop's opener in a windowed run,
// a recorder in tests and headless runs.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct UrlOpenResult {
    bool started = false;  // the address was handed over
    std::string error;     // why not, when it was not
    int ticket = 0;        // names this hand-over in later exit reports (0: none will come)
};

/// How a hand-over ended, reported after the fact.
struct UrlOpenerExit {
    int ticket = 0;
    bool ok = false;
    std::string error;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// Hands `address` (already checked by Application) over without blocking.
    virtual UrlOpenResult Open(const std::string& address) = 0;
    /// Called each frame: appends the hand-overs that have ended since the last call.
    virtual void Poll(std::vector<UrlOpenerExit>& ended) { (void)ended; }
};

}  // namespace engine
