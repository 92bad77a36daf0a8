// Shared by the fuzz programs: a scratch folder for inputs that are read as files, a quiet log,
// and a check that stops the run with a message (libFuzzer keeps the input that tripped it).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

/// A folder of this process's own, removed at exit, in memory where the machine has /dev/shm
/// (the preferences flush every write to disk).
inline const std::string& ScratchFolder() {
    struct Folder {
        std::string path;
        Folder() {
            path = (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                   "/snugrow-fuzz-XXXXXX";
            if (!::mkdtemp(path.data())) std::abort();
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size))) std::abort();
    ::close(fd);
}

/// Keeps the log out of the fuzzer's output; the lines go to `lines` when given.
inline void QuietLog(std::string* lines = nullptr) {
    engine::Log::SetSink([lines](engine::LogLevel, std::string_view text) {
        if (lines) lines->append(text).push_back('\n');
    });
}

inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
