/*
 * Passes each log line through one shared state: a level filter, then escaping, then the current
 * sink. The state sits behind a recursive lock that is held while the sink runs, so lines from
 * several threads reach it one at a time. A capture swaps in its own sink and level and puts the
 * former ones back when it ends.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace {

void StderrSink(LogLevel level, std::string_view message) {
    const std::string plain = Log::StripRichText(message);
    std::fprintf(stderr, "[%s] %s\n", ToString(level), plain.c_str());
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
// negative and count as control characters.
bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

struct LogState {
    Log::Sink sink = StderrSink;
    LogLevel minimum = LogLevel::Info;
    // Work on other threads (sounds being made) may log too; a sink that logs may re-enter.
    std::recursive_mutex lock;
};

// Built on first use, so static initialisers elsewhere can log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> hold(s.lock);
    // An empty sink is allowed and drops the line.
    if (level < s.minimum || !s.sink) return;
    if (std::none_of(message.begin(), message.end(), IsControl)) {
        s.sink(level, message);
    } else {
        s.sink(level, EscapeControls(message));
    }
}

std::string EscapeControls(std::string_view message) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(message.size() + 8);
    for (const char c : message) {
        if (!IsControl(c)) {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            case '\0':
                out += '0';
                break;
            default:
                out += 'x';
                // High digit first: 0x1b gives 1 and then 11, written as \x1b.
                out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
                out += hex[static_cast<unsigned char>(c) & 15];
        }
    }
    return out;
}

void SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel MinimumLevel() {
    return State().minimum;
}

Sink SetSink(Sink sink) {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

// "<color=red>Hi</color>" becomes "Hi". Other tags stay, and so does a colour tag with no '>'
// after it, which is copied as plain text.
std::string StripRichText(std::string_view m) {
    std::string out;
    out.reserve(m.size());
    size_t i = 0;
    while (i < m.size()) {
        if (m[i] == '<') {
            const std::string_view rest = m.substr(i);
            const bool open = rest.starts_with("<color=");
            const bool close = rest.starts_with("</color>");
            if (open || close) {
                const size_t end = m.find('>', i);
                if (end != std::string_view::npos) {
                    i = end + 1;
                    continue;
                }
            }
        }
        out.push_back(m[i++]);
    }
    return out;
}

}  // namespace Log

// The old level is saved before it is lowered to Debug. The sink holds a pointer to this object,
// and each capture restores what it found, so nested captures must end in reverse order.
ScopedLogCapture::ScopedLogCapture() : previousLevel_(Log::MinimumLevel()) {
    Log::SetMinimumLevel(LogLevel::Debug);
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetMinimumLevel(previousLevel_);
}

int ScopedLogCapture::Count(std::string_view text, LogLevel atLeast) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.level >= atLeast && l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
