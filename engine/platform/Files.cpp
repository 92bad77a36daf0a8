/*
 * Wraps POSIX file calls so that failures come back as a status or false with a readable reason.
 * Read and OpenForAppend both go through OpenRegular, which judges the descriptor it has opened,
 * so the path cannot be swapped between check and use. WriteAtomically never opens the target: it
 * fills a new file beside it and renames that into place. Descriptors are closed on each failure
 * path, and OpenForAppend hands its own to the caller.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine::files {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Gives the part before the last slash: "a/b" gives "a", "/x" gives "/" and a bare "x" gives ".",
// so the result can always be opened as a folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Returns a sentence fragment starting with "is", so a caller that puts it inside a longer message
// supplies the subject.
std::string NotRegular(mode_t mode) {
    const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISDIR(mode)                  ? "a folder"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISLNK(mode)                  ? "a symbolic link"
                                                        : "something";
    return std::string("is ") + kind + ", not a regular file";
}

// Non-blocking, so that a FIFO or a terminal cannot hold the open; the kind is checked on the
// descriptor itself, and blocking mode comes back for the reads and writes.
int OpenRegular(const std::string& path, int flags, Links links, std::string* error, int* code = nullptr) {
    // The 0600 mode passed to open below matters only when the caller's flags include O_CREAT.
    flags |= O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int why = errno;
        if (code) *code = why;
        // With O_NOFOLLOW, ELOOP is how open reports a link at the path itself. When links are
        // followed it means a chain of links that never ends, so the plain system text is used
        // then.
        if (why == ELOOP && links == Links::Refuse) {
            SetError(error, NotRegular(S_IFLNK));
        } else if (why == ENXIO) {
            SetError(error, NotRegular(S_IFIFO));  // a FIFO or a device with no one at the other end
        } else {
            SetError(error, ErrorText(why));
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, NotRegular(st.st_mode));
        // The open itself succeeded, so errno holds nothing useful here; EINVAL keeps Read from
        // taking this for a missing file.
        if (code) *code = EINVAL;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// One write may take only part of the data: if 4 of 10 bytes go out, the view shrinks to the other
// 6 and the loop goes on. On false errno still holds the cause, which the caller reports.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string ErrorText(int code) {
    return std::strerror(code);
}

// "a" and "a/" with "b" both give "a/b"; an empty folder gives the name alone, so the result stays
// relative.
std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

// stat follows links, so a link whose target is gone counts as not existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string* error, Links links) {
    out.clear();
    int code = 0;
    const int fd = OpenRegular(path, O_RDONLY, links, error, &code);
    if (fd < 0) return code == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    ::fstat(fd, &st);
    // Refusing by the reported size first avoids reserving memory for an oversized file. A file of
    // exactly maxBytes passes.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        SetError(error, "larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, ErrorText(errno));
            ::close(fd);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            SetError(error, "larger than " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            // Callers never see a partial file: out is emptied on failure.
            out.clear();
            return ReadStatus::TooLarge;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

int OpenForAppend(const std::string& path, std::string* error) {
    std::string why;
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, Links::Refuse, &why);
    if (fd < 0) SetError(error, "cannot open " + path + ": " + why);
    return fd;
}

bool WriteAtomically(const std::string& path, std::string_view contents, std::string* error) {
    const std::string folder = FolderOf(path);
    // The rename would put a file where the link, FIFO or device was; a link's target is never
    // written either way, since the temporary file is always new.
    if (struct stat st{}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        SetError(error, "cannot replace " + path + ": it " + NotRegular(st.st_mode));
        return false;
    }
    std::string pattern = path + ".tmp-XXXXXX";
    // mkostemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The temporary file sits next to the target because rename cannot cross file systems.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file in " + folder + ": " + ErrorText(errno));
        return false;
    }
    const std::string temp(name.data());
    auto fail = [&](const std::string& what) {
        // Saved first, since close and unlink may overwrite errno before the message is built.
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, what + ": " + ErrorText(code));
        return false;
    };
    if (!WriteAll(fd, contents)) return fail("cannot write " + temp);
    // The data must be on disk before the rename; otherwise a crash could leave the new name on a
    // file with missing contents.
    if (::fsync(fd) != 0) return fail("cannot flush " + temp);
    // From here on fail is no longer usable: it would close the descriptor a second time, and
    // another thread may already have been given that number.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot close " + temp + ": " + ErrorText(code));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot replace " + path + ": " + ErrorText(code));
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring the old file back.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The replacement has already happened, so the result stays true even if the folder cannot be
    // opened.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool MakeFolders(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "no folder given");
        return false;
    }
    std::string partial;
    size_t pos = 0;
    // Each pass creates the prefix up to the next slash: "/a/b" gives an empty prefix, which is
    // skipped, then "/a", then "/a/b".
    while (pos <= path.size()) {
        const size_t next = path.find('/', pos);
        const size_t end = next == std::string::npos ? path.size() : next;
        partial = path.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            SetError(error, "cannot create " + partial + ": " + ErrorText(errno));
            return false;
        }
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    // EEXIST above also covers a regular file of that name, so only this check proves that the
    // path ends in a folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetError(error, path + " is not a folder");
        return false;
    }
    return true;
}

}  // namespace engine::files
