/*
 * Checks that preferences survive restarts, damaged files and failed writes. Values go in through
 * a Preferences object, reach preferences.json by a direct Save or by an engine stepping a frame
 * or shutting down, and are read back from the raw file or by a second object on the same folder.
 * Unreadable files must be moved to a numbered copy, while failed saves must leave the old
 * contents in place and no temporary file behind. Log captures are created ahead of the action
 * whose messages they count.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::ReadText;
using test::TempFolder;
using test::TestEngine;
using test::WithDataDir;
using test::WriteText;

// Recognises a half-finished save by the .tmp- part of its name, so it depends on how the writer
// names its temporary files.
bool HasTemporaryFile(const TempFolder& folder) {
    for (const std::string& name : folder.List()) {
        if (name.find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

TEST(Preferences, SurviveARestartWrittenAtFrameEndAndAtQuit) {
    TempFolder folder;
    {
        // The inner block matters: the engine is destroyed at its end, which is the quit that has
        // to write the last two changes.
        TestEngine t(WithDataDir(folder.path()));
        auto& prefs = *t.context().Get<Preferences>();
        prefs.SetInt("ApplicationSessions", 3);
        prefs.SetString("LanguagePreference", "Spanish");
        t.StepFrames(1);
        // Written at the end of the frame, not left for the quit.
        EXPECT_FALSE(prefs.dirty());
        const auto onDisk = nlohmann::json::parse(ReadText(folder / "preferences.json"));
        EXPECT_EQ(onDisk, (nlohmann::json{{"ApplicationSessions", 3}, {"LanguagePreference", "Spanish"}}));
        // Changed during the last frame: only the quit can write it.
        prefs.SetString("LastPopupShowed", "Rate");
        prefs.SetInt("ApplicationSessions", 4);
    }
    // A second engine on the same folder, so the values below can only have come from disk.
    TestEngine t(WithDataDir(folder.path()));
    const auto& prefs = *t.context().Get<Preferences>();
    EXPECT_EQ(prefs.GetInt("ApplicationSessions"), 4);
    EXPECT_EQ(prefs.GetString("LanguagePreference"), "Spanish");
    EXPECT_EQ(prefs.GetString("LastPopupShowed"), "Rate");
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    // A value read as the other type gives the default.
    EXPECT_EQ(prefs.GetInt("LanguagePreference", -1), -1);
    // An exact listing: neither a temporary file nor a set-aside copy may remain after two clean
    // runs.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"preferences.json"}));
}

TEST(Preferences, ValuesOutsideTheUsualTextSurvive) {
    TempFolder folder;
    Preferences prefs(folder.path());
    // Quotes, backslash, newline and tab need escaping in JSON, and the last words are not ASCII;
    // the key used below contains quotes as well.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t ñ 日本";
    prefs.SetString("odd key \"with\" quotes", awkward);
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    ASSERT_TRUE(prefs.Save());
    // A separate object shares no memory with the first, so a match proves the round trip through
    // the file.
    Preferences again(folder.path());
    again.Load();
    EXPECT_EQ(again.GetString("odd key \"with\" quotes"), awkward);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
}

struct DamagedCase {
    const char* name;
    std::string contents;
};

TEST(Preferences, DamagedFileIsSetAsideAndDefaultsAreUsed) {
    // One bad value discards the whole file: the case with a nested object also holds a valid
    // ApplicationSessions of 4, yet the key must be absent afterwards. The garbage bytes carry an
    // explicit length of 12 because a string built from the pointer alone would stop at the first
    // zero byte, after 8. For the number cases, 99999999999 exceeds the int maximum of 2147483647,
    // and 1e999 exceeds what a double can hold.
    const DamagedCase cases[] = {
        {"truncated", "{\n\t\"ApplicationSessions\": 4,\n\t\"LanguagePreference\": \"Spa"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a value of another kind", R"({"ApplicationSessions": 4, "LastRateVersion": {"major": 1}})"},
        {"a number beyond int", R"({"ApplicationSessions": 99999999999})"},
        {"a number beyond any", R"({"ApplicationSessions": 1e999})"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the numbering at damaged-1.
        TempFolder folder;
        WriteText(folder / "preferences.json", c.contents);
        // Must exist before the engine, since the warning is logged while the engine starts and
        // loads the file.
        ScopedLogCapture log;
        TestEngine t(WithDataDir(folder.path()));
        auto& prefs = *t.context().Get<Preferences>();
        EXPECT_FALSE(prefs.HasKey("ApplicationSessions"));
        EXPECT_EQ(prefs.GetInt("ApplicationSessions", 0), 0);
        EXPECT_EQ(log.Count("kept it as " + folder.path() + "/preferences.json.damaged-1", LogLevel::Warning),
                  1);
        // Kept byte for byte for whoever wants to look at it.
        EXPECT_EQ(prefs.setAsidePath(), folder / "preferences.json.damaged-1");
        EXPECT_EQ(ReadText(folder / "preferences.json.damaged-1"), c.contents);
        // The game goes on and writes a sound file of its own.
        prefs.SetInt("ApplicationSessions", 1);
        t.StepFrames(1);
        EXPECT_EQ(nlohmann::json::parse(ReadText(folder / "preferences.json")),
                  (nlohmann::json{{"ApplicationSessions", 1}}));
    }
}

TEST(Preferences, AFifoOrALinkInPlaceOfTheFileIsSetAsideAtOnce) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        TempFolder folder;
        // The value 9 is a marker: if the link were followed, ApplicationSessions would exist
        // after loading.
        WriteText(folder / "elsewhere.json", R"({"ApplicationSessions": 9})");
        if (fifo)
            ASSERT_TRUE(test::MakeFifo(folder / "preferences.json"));
        else
            ASSERT_EQ(::symlink((folder / "elsewhere.json").c_str(), (folder / "preferences.json").c_str()),
                      0);
        // Set before the engine starts, because a plain open of a FIFO without a writer would wait
        // during loading.
        test::HangGuard guard;
        ScopedLogCapture log;
        TestEngine t(WithDataDir(folder.path()));
        auto& prefs = *t.context().Get<Preferences>();
        EXPECT_FALSE(prefs.HasKey("ApplicationSessions"));
        EXPECT_EQ(log.Count(fifo ? "is a FIFO" : "is a symbolic link", LogLevel::Warning), 1);
        EXPECT_EQ(prefs.setAsidePath(), folder / "preferences.json.damaged-1");
        prefs.SetInt("ApplicationSessions", 1);
        t.StepFrames(1);
        EXPECT_EQ(nlohmann::json::parse(ReadText(folder / "preferences.json")),
                  (nlohmann::json{{"ApplicationSessions", 1}}));
        // What the link pointed at is no business of the game's.
        EXPECT_EQ(ReadText(folder / "elsewhere.json"), R"({"ApplicationSessions": 9})");
    }
}

TEST(Preferences, AnEarlierSetAsideCopyIsNotOverwritten) {
    TempFolder folder;
    WriteText(folder / "preferences.json.damaged-1", "first");
    WriteText(folder / "preferences.json", "second");
    ScopedLogCapture log;
    Preferences prefs(folder.path());
    prefs.Load();
    EXPECT_EQ(ReadText(folder / "preferences.json.damaged-1"), "first");
    // With damaged-1 taken, the next number is used, so both old contents remain readable.
    EXPECT_EQ(ReadText(folder / "preferences.json.damaged-2"), "second");
}

TEST(Preferences, MissingFileOrFolderStartsEmptyWithoutComplaint) {
    TempFolder folder;
    ScopedLogCapture log;
    // Three folder levels are absent here, so the save further down has to create them all.
    Preferences prefs(folder / "not/yet/made");
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("LanguagePreference"));
    EXPECT_EQ(log.Count("", LogLevel::Warning), 0);
    // The first save makes the folders.
    prefs.SetString("LanguagePreference", "English");
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(files::Exists(folder / "not/yet/made/preferences.json"));
}

// Limits the size of files this process may write while it lives: a full disk, as the writer
// sees one (writes fail with EFBIG), without filling a disk.
class ScopedFileSizeLimit {
public:
    // By default SIGXFSZ ends the process; ignoring it turns an oversized write into an EFBIG
    // error the writer can handle. Only the soft limit is lowered, so the destructor can raise it
    // again without privileges. The limit holds for the whole process, so keep the scope short.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first; restoring the signal first would leave a moment in which a large
    // write could end the process.
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(Preferences, FailedWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    {
        Preferences prefs(folder.path());
        prefs.SetString("LanguagePreference", "Portuguese");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string good = ReadText(folder / "preferences.json");

    ScopedLogCapture log;
    TestEngine t(WithDataDir(folder.path()));
    auto& prefs = *t.context().Get<Preferences>();
    prefs.SetString("LanguagePreference", "Spanish and a good deal more text than the disk can take");
    {
        // Sixteen bytes cannot hold even the 18-character key LanguagePreference, so the write
        // must fail. Five frames give a repeated error message the chance to show up.
        ScopedFileSizeLimit full(16);
        t.StepFrames(5);
    }
    EXPECT_EQ(ReadText(folder / "preferences.json"), good);
    EXPECT_FALSE(HasTemporaryFile(folder));
    // Still dirty, since the new value has not reached the disk.
    EXPECT_TRUE(prefs.dirty());
    // Said once, not every frame, and the game keeps the value it was given.
    EXPECT_EQ(log.Count("preferences not saved", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("the previous file is unchanged", LogLevel::Error), 1);
    EXPECT_EQ(prefs.GetString("LanguagePreference"),
              "Spanish and a good deal more text than the disk can take");

    // Room again: the next change is written.
    prefs.SetInt("ApplicationSessions", 2);
    t.StepFrames(1);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(log.Contains("preferences saved again"));
    EXPECT_EQ(nlohmann::json::parse(ReadText(folder / "preferences.json"))["ApplicationSessions"], 2);
}

TEST(Preferences, FailedRenameLeavesWhatWasThereAndNoTemporaryFile) {
    TempFolder folder;
    // Something that is not a file sits where the file goes, so the rename cannot replace it.
    std::filesystem::create_directory(folder / "preferences.json");
    // A file inside the folder shows that its contents survive the refused replacement too.
    WriteText(folder / "preferences.json/keep", "mine");
    Preferences prefs(folder.path());
    prefs.SetInt("ApplicationSessions", 1);
    ScopedLogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("cannot replace " + folder.path() + "/preferences.json", LogLevel::Error));
    EXPECT_EQ(ReadText(folder / "preferences.json/keep"), "mine");
    EXPECT_FALSE(HasTemporaryFile(folder));
}

TEST(Preferences, ReadOnlyFolderLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string data = folder / "data";
    Preferences prefs(data);
    prefs.SetInt("ApplicationSessions", 1);
    ASSERT_TRUE(prefs.Save());
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user passes this check despite the permissions, and the save would then
    // succeed. Permissions are restored before skipping so that TempFolder can delete what is
    // inside.
    if (::access(data.c_str(), W_OK) == 0) {
        std::filesystem::permissions(data, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    prefs.SetInt("ApplicationSessions", 2);
    ScopedLogCapture log;
    EXPECT_FALSE(prefs.Save());
    // Restored ahead of the checks, because removing the file at cleanup needs write permission on
    // its folder.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    EXPECT_TRUE(log.Contains("cannot create a temporary file", LogLevel::Error));
    EXPECT_EQ(nlohmann::json::parse(ReadText(data + "/preferences.json")),
              (nlohmann::json{{"ApplicationSessions", 1}}));
}

TEST(Preferences, WithoutAFolderTheyLiveInMemory) {
    // Default options name no data folder, and Save still reports success although there is no
    // file to write.
    TestEngine t;
    auto& prefs = *t.context().Get<Preferences>();
    prefs.SetString("LastPopupShowed", "MoreApps");
    prefs.SetInt("LastRateVersion", 2);
    EXPECT_TRUE(prefs.Save());
    // StateOf collects what WriteState exports, so this compares the complete set of stored
    // values, with numbers kept as numbers.
    EXPECT_EQ(test::StateOf(prefs),
              (nlohmann::json{{"LastPopupShowed", "MoreApps"}, {"LastRateVersion", 2}}));
    prefs.DeleteKey("LastRateVersion");
    EXPECT_FALSE(prefs.HasKey("LastRateVersion"));
    // LastPopupShowed is still stored at this point, so DeleteAll has something to remove.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("LastPopupShowed"));
}

}  // namespace
}  // namespace engine
