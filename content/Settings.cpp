/*
 * Fills an AppConfig with the maker's site and page addresses; the fields not set here keep the
 * defaults of AppConfig.
 */
#include "content/Settings.h"

namespace content {

engine::AppConfig GameSettings() {
    engine::AppConfig c;
    c.siteAddress = "https://www.quobble.example";
    c.facebookPageId = "100000000000001";
    c.facebookPage = "https://www.facebook.com/quobble.example";
    c.twitterPage = "https://twitter.com/quobble_example";
    c.youtubePage = "https://www.youtube.com/@quobble.example";
    return c;
}

}  // namespace content
