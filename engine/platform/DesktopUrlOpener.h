// Hands addresses to the desktop's opener (xdg-open) as a child process, with the address as
// its one argument: no shell ever sees it. The child is reaped without blocking the frame.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace engine {

class DesktopUrlOpener : public IUrlOpener {
public:
    /// `program`: the opener's absolute path; empty looks for xdg-open in the system folders.
    explicit DesktopUrlOpener(std::string program = {});

    UrlOpenResult Open(const std::string& address) override;
    void Poll(std::vector<UrlOpenerExit>& ended) override;

    const std::string& program() const { return program_; }

private:
    struct Child {
        pid_t pid;
        int ticket;
    };
    std::string program_;
    std::vector<Child> children_;
    int nextTicket_ = 1;
};

}  // namespace engine
