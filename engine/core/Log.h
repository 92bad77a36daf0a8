// The engine's one logger. Lines keep the game's rich-text colour tags; sinks decide what to do
// with them. Control characters are escaped before any sink sees a line ("\n", "\0", "\x1b"),
// since messages carry text from outside (paths, options, downloaded names): a line break in it
// never starts a line of its own, a NUL never cuts one short. Tests capture lines with
// ScopedLogCapture, which also silences them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* ToString(LogLevel level);

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) {
    Write(LogLevel::Debug, m);
}
inline void Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

/// Lines below this level are dropped before they reach any sink.
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();

/// Replaces the sink that receives every line (default: standard error). Returns the old one.
Sink SetSink(Sink sink);

/// `message` with each control character written as an escape: \n \r \t \0, else \xHH.
std::string EscapeControls(std::string_view message);

/// Removes `<color=...>` and `</color>` tags, for plain-text sinks.
std::string StripRichText(std::string_view message);

}  // namespace Log

/// Collects every line written while it lives and keeps them away from the normal sink.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    /// Number of captured lines at `level` or above that contain `text`.
    int Count(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const {
        return Count(text, atLeast) > 0;
    }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    LogLevel previousLevel_;
};

}  // namespace engine
