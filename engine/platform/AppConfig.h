// The build's settings: the maker's web addresses, the catalogue endpoint, the store link forms
// and the provider token. Built-in defaults come from the build; a
// JSON file (--config) overrides any of them:
//
//   { "siteAddress": "https://maker.example", "catalogueEndpoint": "https://.../moreappsbundle",
//     "iosStoreLinkForm": "itms-apps://itunes.apple.com/app/id{id}", ... }
//
// Keys are the field names below. Link forms hold placeholders in braces that Fill() replaces.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct AppConfig {
    std::string siteAddress;     // the maker's web site, without a trailing slash
    std::string facebookPageId;  // the maker's page id, for the Facebook app's profile link
    std::string facebookAppLinkForm = "fb://profile/{id}";
    std::string facebookPage;  // the same page on the Facebook web site
    std::string twitterPage;
    std::string youtubePage;
    std::string catalogueEndpoint;  // the bundle-information endpoint, whole address
    std::string iosStoreLinkForm = "itms-apps://itunes.apple.com/app/id{id}";
    std::string androidStoreLinkForm = "market://details?id={id}";
    // The same store page as a web page, for devices without a store app.
    std::string webStoreLinkForm = "https://apps.apple.com/app/id{id}";
    // The App Store's software-view link for promoting another game: {id} its store id, {pt}
    // the provider token, {ct} the campaign.
    std::string iosSoftwareLinkForm =
        "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id={id}&pt={pt}&ct={ct}&mt=8";
    std::string providerToken;  // kept out of every log line
    /// The share of the screen's resolution the 3D picture is drawn at: "auto" (chosen from the
    /// frame time) or a number from 0.25 to 1.
    std::string renderScale = "auto";

    /// Reads `path` over `defaults`. Unknown keys and values of the wrong type are reported and
    /// skipped; an unreadable or malformed file is reported and leaves the defaults. Values are
    /// never written to the log. `error` (if given) receives the report's first line.
    static AppConfig Load(const std::string& path, const AppConfig& defaults, std::string* error = nullptr);

    /// Replaces each "{name}" of `form` by its value, percent-encoded, so text from outside
    /// (a store id from a download) can never change the link's structure.
    static std::string Fill(std::string_view form, const std::map<std::string, std::string>& values);
};

/// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);

}  // namespace engine
