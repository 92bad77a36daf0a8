/*
 * Open starts one child process per address and records its pid with a new ticket, and Poll takes
 * ended children off that list and reports them under the same ticket. The list has no lock, so
 * both calls belong on one thread. An ended child stays a zombie until Poll collects it, so Poll
 * must keep being called.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Files.h"

extern char** environ;

namespace engine {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {
    if (!program_.empty()) return;
    // Fixed folders rather than PATH: what runs must not depend on the environment.
    for (const char* candidate : {"/usr/bin/xdg-open", "/usr/local/bin/xdg-open", "/bin/xdg-open"}) {
        if (::access(candidate, X_OK) == 0) {
            program_ = candidate;
            break;
        }
    }
}

UrlOpenResult DesktopUrlOpener::Open(const std::string& address) {
    if (program_.empty()) return {false, "no desktop opener (xdg-open) is installed", 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string arg0 = program_;
    std::string arg1 = address;
    // argv needs writable char pointers, hence the local copies of both strings.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error code instead of setting errno.
    if (rc != 0) return {false, "cannot start " + program_ + ": " + files::ErrorText(rc), 0};
    const int ticket = nextTicket_++;
    children_.push_back({pid, ticket});
    return {true, {}, ticket};
}

void DesktopUrlOpener::Poll(std::vector<UrlOpenerExit>& ended) {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t r = ::waitpid(children_[i].pid, &status, WNOHANG);
        // Zero means the child is still running, so it stays listed for the next call.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        UrlOpenerExit exit{children_[i].ticket, false, {}};
        if (r < 0) {
            exit.error = "lost track of the opener";
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            exit.ok = true;
        } else if (WIFEXITED(status)) {
            exit.error = "the opener failed with status " + std::to_string(WEXITSTATUS(status));
        } else {
            exit.error = "the opener was stopped by a signal";
        }
        ended.push_back(std::move(exit));
        // The last entry fills the gap and i stays put, so the moved child is checked next;
        // reports may therefore come out of start order.
        children_[i] = children_.back();
        children_.pop_back();
    }
}

}  // namespace engine
