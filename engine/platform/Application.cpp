/*
 * Keeps facts about the running game and passes outgoing addresses to an IUrlOpener. OpenURL
 * checks an address, records the request and then opens it; an opener that answers later returns a
 * ticket, which Poll matches to the record when the result comes in. The record list is bounded,
 * so pending tickets refer to requests by a serial number that stays right when old entries are
 * dropped.
 */
#include "engine/platform/Application.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Ascii.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemLanguage.h"

#ifndef SNUGROW_VERSION
#define SNUGROW_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// For log lines: the address may come from a download.
std::string Printable(std::string_view text) {
    return ascii::Printable(text, 200);
}

}  // namespace

// A null opener is replaced here and in SetOpener, so opener_ can be used without a check.
Application::Application(Context& context, std::unique_ptr<IUrlOpener> opener)
    : context_(context),
      opener_(opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>()),
      version_(SNUGROW_VERSION),
      language_(DetectSystemLanguage()) {}

bool Application::SetSystemLanguage(std::string_view language) {
    auto code = ParseLanguage(language);
    if (!code) return false;
    language_ = std::move(*code);
    return true;
}

int Application::screenWidth() const {
    return context_.screen().width;
}
int Application::screenHeight() const {
    return context_.screen().height;
}

void Application::Quit() {
    // The flag is never reset, and repeated requests are logged once.
    if (!quitRequested_) Log::Info("quit requested");
    quitRequested_ = true;
}

bool Application::IsAllowedAddress(std::string_view address, std::string* why) {
    auto no = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (address.empty()) return no("empty address");
    if (address.size() > kMaxAddressLength) return no("address too long");
    for (char c : address) {
        if (!ascii::IsAddressChar(c)) return no("address holds characters that must be percent-encoded");
    }
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return no("address has no scheme");
    std::string scheme;
    for (char c : address.substr(0, colon)) scheme += ascii::Lower(c);
    bool known = false;
    for (const char* s : kAllowedSchemes) known = known || scheme == s;
    if (!known) return no("scheme not allowed");
    const std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//")) return no("address has no host part");
    if (scheme == "http" || scheme == "https") {
        // For "//a.example/x" the search from 2 stops at 11, giving the 9 characters "a.example".
        // Without a delimiter, npos - 2 is still huge and substr cuts at the end.
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty()) return no("address has no host");
        if (host.find('@') != std::string_view::npos) return no("address carries a user name");
    }
    return true;
}

// Drops the oldest entry when full. The reference holds until the next call, which may move the
// vector's elements.
Application::OpenedAddress& Application::Record(std::string address) {
    if (opened_.size() >= kMaxRecorded) {
        opened_.erase(opened_.begin());
        ++dropped_;
    }
    OpenedAddress& entry = opened_.emplace_back();
    entry.address = std::move(address);
    entry.time = context_.clock().time();
    return entry;
}

bool Application::OpenURL(std::string_view address) {
    std::string why;
    const bool allowed = IsAllowedAddress(address, &why);
    // Refused requests are recorded too, cut to the maximum length so a huge address can't fill
    // the list.
    OpenedAddress& entry = Record(std::string(address.substr(0, kMaxAddressLength)));
    entry.accepted = allowed;
    if (!allowed) {
        entry.outcome = "refused: " + why;
        Log::Warning("refused to open \"" + Printable(address) + "\": " + why);
        return false;
    }
    const UrlOpenResult result = opener_->Open(std::string(address));
    if (!result.started) {
        entry.outcome = "failed: " + result.error;
        Log::Warning("could not open \"" + Printable(address) + "\": " + result.error);
        return false;
    }
    entry.opened = true;
    // A zero ticket means the result is final; otherwise opened stays true unless Poll learns of a
    // failure.
    if (result.ticket != 0) {
        entry.outcome = "handed to the opener";
        // With 3 dropped and 256 kept, the newest entry gets serial 258; once 10 are dropped it's
        // found at index 248.
        pending_.emplace_back(result.ticket, dropped_ + opened_.size() - 1);
    } else {
        entry.outcome = "opened";
    }
    return true;
}

void Application::SetOpener(std::unique_ptr<IUrlOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
    // Tickets belong to the old opener and could match the new one's; their entries keep the last
    // outcome.
    pending_.clear();
}

void Application::Poll() {
    ended_.clear();
    opener_->Poll(ended_);
    for (const UrlOpenerExit& exit : ended_) {
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i].first != exit.ticket) continue;
            const size_t serial = pending_[i].second;
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            // The entry has been dropped, and the unsigned subtraction below would wrap around.
            if (serial < dropped_) break;
            OpenedAddress& entry = opened_[serial - dropped_];
            entry.opened = exit.ok;
            entry.outcome = exit.ok ? "opened" : "failed: " + exit.error;
            if (!exit.ok) Log::Warning("could not open \"" + Printable(entry.address) + "\": " + exit.error);
            break;
        }
    }
}

void Application::WriteState(StateWriter& out) const {
    out.Field("platform", ToString(platform_));
    out.Field("version", version_);
    out.Field("systemLanguage", language_);
    out.Field("screenWidth", screenWidth());
    out.Field("screenHeight", screenHeight());
    out.Field("quitRequested", quitRequested_);
    out.Begin("openedAddresses", true);
    for (const OpenedAddress& a : opened_) {
        out.Begin("");
        out.Field("address", a.address);
        out.Field("accepted", a.accepted);
        out.Field("opened", a.opened);
        out.Field("outcome", a.outcome);
        out.Field("time", a.time);
        out.End();
    }
    out.End();
}

}  // namespace engine
