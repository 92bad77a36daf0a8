// Small file helpers for the platform services: bounded reads, folder creation and atomic
// replacement (a temporary file in the same folder, written, flushed to disk, then renamed over
// the old one), so a crash or a full disk never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::files {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

/// Reads the whole file into `out` when it holds at most `maxBytes`. On failure `error` (if
/// given) says why.
ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string* error = nullptr);

/// Replaces `path` with `contents` atomically. On failure the old file is untouched, no temporary
/// file is left, and `error` says why.
bool WriteAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr);

/// Creates `path` and its missing parents (owner-only access). True when the folder exists.
bool MakeFolders(const std::string& path, std::string* error = nullptr);

bool Exists(const std::string& path);

/// `folder` + "/" + `name`, without doubling a trailing slash.
std::string Join(std::string_view folder, std::string_view name);

/// The text of errno `code`.
std::string ErrorText(int code);

}  // namespace engine::files
