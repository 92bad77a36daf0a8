/*
 * Tests downloading content bundles, keeping them on disk and reading their format. A fetch looks
 * for the address and version in the data folder; failing that it downloads, and only a bundle
 * that parses replaces the address's earlier copy. The tests step the engine until the fetch is
 * done, while a local web server supplies the bytes and counts requests, which shows whether cache
 * or network answered. The later tests need no engine and check the bundle parser, its limits,
 * base64 and the PNG codec directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/BundleCache.h"
#include "engine/platform/ContentBundle.h"
#include "engine/platform/PngCodec.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LocalWebServer;
using test::PumpUntil;
using test::ReadText;
using test::TempFolder;
using test::TestEngine;
using test::WithDataDir;
using test::WriteText;

// Makes a pixel's value depend on its place: red switches between 0 and 255, green is the pixel
// number modulo 256, blue is 0x80 and alpha is full. Pixel 3 is 255, 3, 128, 255, so mixed-up
// channels or rows show when pictures are compared.
Picture Checker(int width, int height) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const auto v = static_cast<uint8_t>((i / 4) % 2 ? 255 : 0);
        p.rgba[i] = v;
        p.rgba[i + 1] = static_cast<uint8_t>(i / 4);
        p.rgba[i + 2] = 0x80;
        p.rgba[i + 3] = 0xff;
    }
    return p;
}

// Equal versions must give equal bytes, because a test compares a cached file with a newly built
// bundle.
std::string BundleOfVersion(int version) {
    return ContentBundle::Build({{"catalogue", R"({"version":)" + std::to_string(version) + "}"}},
                                {{"icon", Checker(4, 3)}});
}

// Serves whatever `body` holds at /ads.bundle, with a file name the cache must ignore.
struct BundleServer {
    BundleServer()
        : server([this](httplib::Server& s, LocalWebServer& self) {
              s.Get("/ads.bundle", [this, &self](const httplib::Request&, httplib::Response& r) {
                  self.Count("/ads.bundle");
                  // The handler runs on a server thread while the test may be changing body, so
                  // both sides take the lock.
                  std::lock_guard lock(mutex);
                  r.set_header("Content-Disposition", "attachment; filename=\"../../preferences.json\"");
                  r.set_content(body, "application/octet-stream");
              });
          }) {}
    void Serve(std::string bytes) {
        std::lock_guard lock(mutex);
        body = std::move(bytes);
    }
    // The mutex and body are declared before the server, so they exist before its handler can run
    // and are destroyed only after the server.
    std::mutex mutex;
    std::string body;
    LocalWebServer server;
};

// The fetch returned may have failed, so callers look at succeeded or error. EXPECT is used
// because ASSERT cannot leave a function that returns a value.
std::shared_ptr<BundleFetch> FetchAndWait(TestEngine& t, const std::string& address, int version) {
    auto fetch = t.context().Get<BundleCache>()->Fetch(address, version);
    EXPECT_TRUE(PumpUntil(t, [&] { return fetch->isDone(); }));
    return fetch;
}

// Call it only for a fetch that succeeded: a failed one has a null bundle. A bundle without a
// catalogue gives -1, which no served version equals.
int CatalogueVersion(const BundleFetch& fetch) {
    const std::string* text = fetch.bundle()->FindObject("catalogue");
    return text ? nlohmann::json::parse(*text)["version"].get<int>() : -1;
}

TEST(BundleCache, SameVersionComesFromTheCacheANewOneIsDownloaded) {
    TempFolder data;
    // Held by pointer so that the server can be stopped in the middle of the test; the address is
    // copied out first and stays usable.
    auto web = std::make_unique<BundleServer>();
    const std::string address = web->server.Url("/ads.bundle");
    web->Serve(BundleOfVersion(1));
    {
        TestEngine t(WithDataDir(data.path()));
        auto fetch = FetchAndWait(t, address, 1);
        ASSERT_TRUE(fetch->succeeded()) << fetch->error();
        EXPECT_FALSE(fetch->fromCache());
        EXPECT_EQ(CatalogueVersion(*fetch), 1);
        const Picture* icon = fetch->bundle()->FindPicture("icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->rgba, Checker(4, 3).rgba);
        EXPECT_TRUE(t.context().Get<BundleCache>()->IsCached(address, 1));
        EXPECT_EQ(web->server.Hits("/ads.bundle"), 1);
    }
    // A restart without the network: the server is gone.
    web.reset();
    {
        // A new engine on the same folder has only the files to go by, so success here shows that
        // the copy outlived the first engine.
        TestEngine t(WithDataDir(data.path()));
        auto fetch = FetchAndWait(t, address, 1);
        ASSERT_TRUE(fetch->succeeded()) << fetch->error();
        EXPECT_TRUE(fetch->fromCache());
        EXPECT_EQ(CatalogueVersion(*fetch), 1);
        // A version the cache does not hold needs the network, and says so.
        ScopedLogCapture log;
        auto newer = FetchAndWait(t, address, 2);
        EXPECT_FALSE(newer->succeeded());
        EXPECT_TRUE(newer->error().starts_with("download failed: could not connect to 127.0.0.1:"))
            << newer->error();
    }
}

// A cache in a fresh data folder that already holds version 1 of the server's bundle.
class BundleCacheWithVersion1 : public ::testing::Test {
protected:
    // The download here counts as the first hit, which is why tests that download again expect
    // two. If the assertion fails, the test body is not run.
    void SetUp() override {
        web.Serve(BundleOfVersion(1));
        ASSERT_TRUE(FetchAndWait(t, address, 1)->succeeded());
    }

    // Members are built in this order and destroyed in reverse: the engine needs the folder's
    // path, and it goes away before the server and the folder do.
    TempFolder data;
    BundleServer web;
    const std::string address = web.server.Url("/ads.bundle");
    TestEngine t{WithDataDir(data.path())};
    BundleCache& cache = *t.context().Get<BundleCache>();
};

TEST_F(BundleCacheWithVersion1, ANewVersionReplacesTheOldAndFilesAreNamedByHash) {
    web.Serve(BundleOfVersion(2));
    auto fetch = FetchAndWait(t, address, 2);
    ASSERT_TRUE(fetch->succeeded()) << fetch->error();
    EXPECT_FALSE(fetch->fromCache());
    EXPECT_EQ(CatalogueVersion(*fetch), 2);
    EXPECT_EQ(web.server.Hits("/ads.bundle"), 2);
    EXPECT_FALSE(cache.IsCached(address, 1));
    EXPECT_TRUE(cache.IsCached(address, 2));
    // One file, named from the hash of the address and version; nothing the server sent.
    const auto names = data.List("bundles");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(test::FitsPattern(names[0], std::string(16, 'h') + "-" + std::string(64, 'h') + ".bundle"))
        << names[0];
    EXPECT_EQ(cache.CachePath(address, 2), data.path() + "/bundles/" + names[0]);
    // The first 16 characters depend on the address alone, so copies of one address share them
    // whatever the version. After the dash come the 64 characters of the hash of address, line
    // break and version.
    EXPECT_EQ(names[0].substr(0, 16), Sha256Hex(address).substr(0, 16));
    EXPECT_EQ(names[0].substr(17, 64), Sha256Hex(address + "\n2"));
    EXPECT_EQ(data.List(), (std::vector<std::string>{"bundles"}));
    // Another address's bundles are left alone.
    EXPECT_NE(cache.CachePath(address + "?b", 2), cache.CachePath(address, 2));
}

TEST_F(BundleCacheWithVersion1, ABrokenDownloadGivesAClearErrorAndKeepsTheOldCopy) {
    const std::string good = ReadText(cache.CachePath(address, 1));

    const std::string whole = BundleOfVersion(2);
    // Half of the JSON text lacks its closing brace, so it cannot be parsed and must not be
    // stored.
    web.Serve(whole.substr(0, whole.size() / 2));
    auto broken = FetchAndWait(t, address, 2);
    EXPECT_FALSE(broken->succeeded());
    EXPECT_EQ(broken->bundle(), nullptr);
    EXPECT_EQ(broken->error(), "damaged bundle: not valid JSON");
    EXPECT_FALSE(cache.IsCached(address, 2));
    EXPECT_EQ(ReadText(cache.CachePath(address, 1)), good);

    // The server still offers the broken bytes, so success here can come only from the stored
    // copy.
    auto old = FetchAndWait(t, address, 1);
    ASSERT_TRUE(old->succeeded());
    EXPECT_TRUE(old->fromCache());
}

TEST_F(BundleCacheWithVersion1, ADamagedCachedCopyIsFetchedAgain) {
    // Begins like a real bundle but is cut off inside a picture. The server still holds version 1,
    // so the file can be replaced, and the hit count becomes 2.
    WriteText(cache.CachePath(address, 1), "{\"bundleFormat\": 1, \"pictures\": {\"icon\": \"AAAA");
    ScopedLogCapture log;
    auto fetch = FetchAndWait(t, address, 1);
    ASSERT_TRUE(fetch->succeeded()) << fetch->error();
    EXPECT_FALSE(fetch->fromCache());
    EXPECT_EQ(web.server.Hits("/ads.bundle"), 2);
    EXPECT_TRUE(log.Contains("is unusable (damaged bundle: not valid JSON); downloading it again",
                             LogLevel::Warning));
    EXPECT_EQ(ReadText(cache.CachePath(address, 1)), BundleOfVersion(1));
}

TEST(BundleCache, FailedDownloadsSayWhy) {
    TempFolder data;
    LocalWebServer server([](httplib::Server& s, LocalWebServer&) {
        s.Get("/gone", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    });
    TestEngine t(WithDataDir(data.path()));
    auto fetch = FetchAndWait(t, server.Url("/gone"), 1);
    EXPECT_EQ(fetch->error(), "download failed: HTTP 404");
    // Here the address itself is refused, so the reason differs from the 404 above; neither
    // failure leaves a file behind.
    auto bad = FetchAndWait(t, "file:///etc/passwd", 1);
    EXPECT_TRUE(bad->error().starts_with("download failed: bad address")) << bad->error();
    EXPECT_TRUE(data.List("bundles").empty());
}

TEST(BundleCache, WithoutADataFolderBundlesAreOnlyDownloaded) {
    BundleServer web;
    web.Serve(BundleOfVersion(3));
    TestEngine t;
    auto fetch = FetchAndWait(t, web.server.Url("/ads.bundle"), 3);
    ASSERT_TRUE(fetch->succeeded()) << fetch->error();
    EXPECT_EQ(CatalogueVersion(*fetch), 3);
    EXPECT_FALSE(t.context().Get<BundleCache>()->IsCached(web.server.Url("/ads.bundle"), 3));
}

// ---- the container and its pictures ----------------------------------------------------------

std::string WithPicture(const std::string& base64) {
    // Base64 uses no quotes or backslashes, so the text can be pasted into the JSON unescaped.
    return R"({"bundleFormat": 1, "pictures": {"icon": ")" + base64 + R"("}})";
}

TEST(ContentBundle, DamagedContainersAreRefusedWithTheReason) {
    const std::string png = EncodePng(Checker(8, 8));
    struct Case {
        const char* name;
        std::string bytes;
        BundleLimits limits;
        std::string error;  // the start of it
    };
    // Each set of limits lowers one bound below what its sample has: 8 pixels of width against 4,
    // 64 pixels against 63, two pictures against one, and a whole bundle against 10 bytes.
    BundleLimits small;
    small.picture.maxWidth = 4;
    BundleLimits fewPixels;
    fewPixels.picture.maxPixels = 63;
    BundleLimits onePicture;
    onePicture.maxPictures = 1;
    BundleLimits tiny;
    tiny.maxBytes = 10;
    // 200 levels are far beyond the bound of 64, yet the brackets balance, so the refusal is for
    // depth and not for broken JSON.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The truncated PNG loses 20 bytes. Its closing IEND chunk takes 12, so the cut reaches into
    // the chunk before it.
    const Case cases[] = {
        {"not JSON", "PK\x03\x04 zip", {}, "damaged bundle: not valid JSON"},
        {"not an object", "[]", {}, "damaged bundle: not a JSON object"},
        {"number out of range",
         R"({"bundleFormat": 1, "objects": {"x": 1e999}})",
         {},
         "damaged bundle: not valid JSON"},
        {"no format", R"({"objects": {}})", {}, "damaged bundle: no bundleFormat"},
        {"later format", R"({"bundleFormat": 2})", {}, "damaged bundle: unknown bundleFormat 2"},
        {"objects not an object",
         R"({"bundleFormat": 1, "objects": []})",
         {},
         "damaged bundle: \"objects\" is"},
        {"picture not text",
         R"({"bundleFormat": 1, "pictures": {"icon": 5}})",
         {},
         "damaged bundle: picture \"icon\" is not base64"},
        {"bad base64", WithPicture("@@@@"), {}, "damaged bundle: picture \"icon\" is not valid base64"},
        {"not a PNG",
         WithPicture(EncodeBase64("GIF89a......")),
         {},
         "damaged bundle: picture \"icon\": not a PNG"},
        {"truncated PNG",
         WithPicture(EncodeBase64(png.substr(0, png.size() - 20))),
         {},
         "damaged bundle: picture \"icon\": damaged picture"},
        {"too wide", WithPicture(EncodeBase64(png)), small,
         "damaged bundle: picture \"icon\": picture too large (8 x 8, at most 4 x 4096"},
        {"too many pixels", WithPicture(EncodeBase64(png)), fewPixels,
         "damaged bundle: picture \"icon\": picture too large (8 x 8"},
        {"too many pictures", ContentBundle::Build({}, {{"a", Checker(1, 1)}, {"b", Checker(1, 1)}}),
         onePicture, "damaged bundle: too many pictures"},
        {"too large", BundleOfVersion(1), tiny, "damaged bundle: larger than 10 bytes"},
        {"nested too deep",
         R"({"bundleFormat": 1, "objects": {"x": )" + deep + "}}",
         {},
         "damaged bundle: nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(ContentBundle::Parse(c.bytes, c.limits, &error), nullptr);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(ContentBundle, AWholeBundleReadsBack) {
    // catalogue is given first, but the names are expected in alphabetical order. The icon named
    // inside its units is plain text; the picture is looked up separately.
    const std::string bytes = ContentBundle::Build(
        {{"catalogue", R"({"units": [{"id": "game2", "icon": "icon"}]})"}, {"ad", R"("plain")"}},
        {{"icon", Checker(5, 2)}});
    std::string error;
    auto bundle = ContentBundle::Parse(bytes, {}, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->ObjectNames(), (std::vector<std::string>{"ad", "catalogue"}));
    EXPECT_EQ(nlohmann::json::parse(*bundle->FindObject("catalogue"))["units"][0]["id"], "game2");
    EXPECT_EQ(bundle->FindObject("none"), nullptr);
    EXPECT_EQ(bundle->PictureNames(), (std::vector<std::string>{"icon"}));
    EXPECT_EQ(bundle->FindPicture("icon")->width, 5);
    EXPECT_EQ(bundle->FindPicture("icon")->height, 2);
    // Nesting the game's records need is well within the bound.
    const std::string nested = std::string(30, '[') + std::string(30, ']');
    EXPECT_NE(ContentBundle::Parse(R"({"bundleFormat": 1, "objects": {"x": )" + nested + "}}"), nullptr);
}

TEST(ContentBundle, Base64RoundTripsAndRefusesStrayCharacters) {
    // Lengths 0 to 3 go through each padding case: a gives YQ==, ab gives YWI= and abc gives YWJj.
    // The last string has an explicit length, because its first byte is zero and would otherwise
    // end it.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("\0\xff\x10 binary", 10)}) {
        std::string back;
        ASSERT_TRUE(DecodeBase64(EncodeBase64(bytes), back));
        EXPECT_EQ(back, bytes);
    }
    std::string out;
    // A line break between groups is skipped, while a space is refused below.
    EXPECT_TRUE(DecodeBase64("YWJj\nZGVm", out));
    EXPECT_EQ(out, "abcdef");
    // In order: a length that is not a multiple of four, data after the padding, a space, a quote,
    // and a group with one character, whose 6 bits do not make a byte.
    for (const char* bad : {"YWJ", "YW=j", "YWJj ZGVm", "YW\"j", "Y==="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DecodeBase64(bad, out));
    }
}

TEST(PngCodec, PicturesRoundTrip) {
    const Picture picture = Checker(7, 5);
    const std::string png = EncodePng(picture);
    ASSERT_FALSE(png.empty());
    Picture back;
    std::string error;
    ASSERT_TRUE(DecodePng(png, {}, back, &error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, picture.rgba);
    // A 2 x 2 picture needs 16 bytes, four for each pixel. Given only 3, the encoder reports
    // failure by returning an empty string.
    EXPECT_TRUE(EncodePng(Picture{2, 2, std::vector<uint8_t>(3)}).empty());
}

}  // namespace
}  // namespace engine
