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

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        SetError(error, ErrorText(code));
        return code == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "not a regular file");
        ::close(fd);
        return ReadStatus::Failed;
    }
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
            out.clear();
            return ReadStatus::TooLarge;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool WriteAtomically(const std::string& path, std::string_view contents, std::string* error) {
    const std::string folder = FolderOf(path);
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file in " + folder + ": " + ErrorText(errno));
        return false;
    }
    const std::string temp(name.data());
    auto fail = [&](const std::string& what) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, what + ": " + ErrorText(code));
        return false;
    };
    if (!WriteAll(fd, contents)) return fail("cannot write " + temp);
    if (::fsync(fd) != 0) return fail("cannot flush " + temp);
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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetError(error, path + " is not a folder");
        return false;
    }
    return true;
}

}  // namespace engine::files
