// Small file helpers for the platform services: bounded reads, folder creation and atomic
// replacement (a temporary file in the same folder, written, flushed to disk, then renamed over
// the old one), so a crash or a full disk never leaves a half-written file behind. Paths come from
// outside (the command line, the data folder), so nothing here blocks on a FIFO or a device or
// touches anything but a regular file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::files {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

/// Whether a symbolic link at the path itself is followed: yes for files a person names, no for
/// the files the game keeps in its own folder.
enum class Links { Follow, Refuse };

/// Reads the whole regular file into `out` when it holds at most `maxBytes`; anything else (a
/// FIFO, a device, a folder) fails at once without waiting for a writer. On failure `error` (if
/// given) says why.
ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string* error = nullptr,
                Links links = Links::Follow);

/// Opens `path` for appending, created owner-only if missing: a regular file only, never through a
/// link. The descriptor (blocking, close-on-exec), or -1 with `error` set.
int OpenForAppend(const std::string& path, std::string* error = nullptr);

/// Replaces `path` with `contents` atomically. Only a regular file or nothing is replaced: a link,
/// a FIFO, a device or a folder there is refused. On failure the old file is untouched, no
/// temporary file is left, and `error` says why.
bool WriteAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr);

/// Creates `path` and its missing parents (owner-only access). True when the folder exists.
bool MakeFolders(const std::string& path, std::string* error = nullptr);

bool Exists(const std::string& path);

/// `folder` + "/" + `name`, without doubling a trailing slash.
std::string Join(std::string_view folder, std::string_view name);

/// The text of errno `code`.
std::string ErrorText(int code);

}  // namespace engine::files
