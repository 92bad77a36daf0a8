// Facts about the running application and the device (platform kind, version, language, screen)
// and the ways out of the game: quitting and opening a web or store address.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IUrlOpener.h"
#include "engine/platform/PlatformKind.h"

namespace engine {

class Context;
class StateWriter;

class Application {
public:
    /// Every address OpenURL was asked for, in order, for the state dump.
    struct OpenedAddress {
        std::string address;
        bool accepted = false;  // passed the scheme check
        bool opened = false;    // handed to the opener (and, once known, the opener succeeded)
        std::string outcome;    // "opened", "handed to the opener", "refused: ...", "failed: ..."
        double time = 0.0;      // game time of the request
    };

    /// Schemes OpenURL accepts: web pages and the store and app links the game uses.
    static constexpr const char* kAllowedSchemes[] = {"http", "https", "itms-apps", "market", "fb"};
    static constexpr size_t kMaxAddressLength = 4096;
    static constexpr size_t kMaxRecorded = 256;

    Application(Context& context, std::unique_ptr<IUrlOpener> opener);

    PlatformKind platform() const { return platform_; }
    void SetPlatform(PlatformKind kind) { platform_ = kind; }

    /// The build's version string ("0.1.0"); tests may pretend another.
    const std::string& version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    /// The device's language as a lower-case ISO 639 code ("en", "es", "pt").
    const std::string& systemLanguage() const { return language_; }
    /// Overrides it with a code, a locale or an English name; false (unchanged) when the text
    /// names no language.
    bool SetSystemLanguage(std::string_view language);

    int screenWidth() const;
    int screenHeight() const;

    /// Asks the main loop to end after this frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    /// Opens a web or store address outside the game. Only kAllowedSchemes, well formed, are
    /// accepted; anything else is refused with a log line. True when the address was handed to
    /// the opener; a failure the opener reports later is recorded and logged. Every request is
    /// recorded.
    bool OpenURL(std::string_view address);
    /// Whether OpenURL would accept `address`; `why` says what is wrong.
    static bool IsAllowedAddress(std::string_view address, std::string* why = nullptr);

    const std::vector<OpenedAddress>& openedAddresses() const { return opened_; }
    /// Requests no longer in openedAddresses because the list is full.
    size_t droppedAddresses() const { return dropped_; }

    /// Replaces the opener (tests record; the desktop launches).
    void SetOpener(std::unique_ptr<IUrlOpener> opener);
    IUrlOpener& opener() { return *opener_; }

    /// Collects the opener's late reports; the platform services call it each frame.
    void Poll();

    /// Platform, version, language, screen, quit flag and the opened addresses.
    void WriteState(StateWriter& out) const;

private:
    OpenedAddress& Record(std::string address);

    Context& context_;
    std::unique_ptr<IUrlOpener> opener_;
    PlatformKind platform_ = BuildPlatformKind();
    std::string version_;
    std::string language_ = "en";
    std::vector<OpenedAddress> opened_;
    std::vector<std::pair<int, size_t>> pending_;  // opener ticket -> index in opened_ + dropped_
    std::vector<UrlOpenerExit> ended_;
    size_t dropped_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
