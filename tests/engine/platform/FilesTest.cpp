/*
 * Checks reading, appending and atomic replacing against names that hold something other than a
 * regular file: symbolic links, FIFOs, folders and a device. The tests build their entries in a
 * temporary folder, make the calls, then look at both the result and the error text. Untouched
 * link targets and an unchanged folder listing show that a refused call had no side effect.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Files.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::HangGuard;
using test::MakeFifo;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// What is at `path` itself, links not followed; 0 when nothing.
mode_t KindAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST(Files, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
    TempFolder folder;
    WriteText(folder / "plain", "text");
    ASSERT_TRUE(MakeFifo(folder / "fifo"));
    ASSERT_EQ(::symlink((folder / "plain").c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0700), 0);
    struct Case {
        std::string path;
        files::Links links;
        files::ReadStatus status;
        const char* result;  // the text read, or what the error says
    };
    // The link appears twice because the Links argument alone decides its outcome: followed, it
    // yields the text of plain; refused, it fails. The FIFO fails under both settings.
    const Case cases[] = {
        {folder / "plain", files::Links::Refuse, files::ReadStatus::Ok, "text"},
        {folder / "link", files::Links::Follow, files::ReadStatus::Ok, "text"},
        {folder / "link", files::Links::Refuse, files::ReadStatus::Failed, "is a symbolic link"},
        {folder / "fifo", files::Links::Follow, files::ReadStatus::Failed, "is a FIFO"},
        {folder / "fifo", files::Links::Refuse, files::ReadStatus::Failed, "is a FIFO"},
        {folder / "folder", files::Links::Follow, files::ReadStatus::Failed, "is a folder"},
        {"/dev/zero", files::Links::Follow, files::ReadStatus::Failed, "is a device"},
        {folder / "absent", files::Links::Follow, files::ReadStatus::Missing, "No such file"},
    };
    // Armed once, so its 20 seconds cover the whole table rather than one case.
    HangGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out, error;
        EXPECT_EQ(files::Read(c.path, 100, out, &error, c.links), c.status);
        // A successful case is judged by the text read, any other by its error. The search below
        // is for a substring, so a message may say more than the table does.
        const std::string& said = c.status == files::ReadStatus::Ok ? out : error;
        EXPECT_NE(said.find(c.result), std::string::npos) << said;
    }
}

TEST(Files, AppendingNeverBlocksOnAFifoNorWritesThroughALink) {
    TempFolder folder;
    WriteText(folder / "victim", "kept");
    ASSERT_EQ(::symlink((folder / "victim").c_str(), (folder / "link").c_str()), 0);
    ASSERT_TRUE(MakeFifo(folder / "fifo"));
    HangGuard guard;
    std::string error;
    EXPECT_EQ(files::OpenForAppend(folder / "fifo", &error), -1);
    EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
    // With a reader at the other end the open itself would succeed: the kind still refuses it.
    const int reader = ::open((folder / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets a read-only open of a FIFO return at once with no writer, so the test does
    // not block itself.
    ASSERT_GE(reader, 0);
    EXPECT_EQ(files::OpenForAppend(folder / "fifo", &error), -1);
    ::close(reader);
    EXPECT_EQ(files::OpenForAppend(folder / "link", &error), -1);
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    EXPECT_EQ(ReadText(folder / "victim"), "kept");

    const int fd = files::OpenForAppend(folder / "new", &error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(::write(fd, "a", 1), 1);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "new").c_str(), &st), 0);
    // The mask drops the file type bits; what stays must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, AtomicWritesReplaceOnlyARegularFileOrNothing) {
    TempFolder folder;
    WriteText(folder / "victim", "kept");
    ASSERT_EQ(::symlink((folder / "victim").c_str(), (folder / "link").c_str()), 0);
    ASSERT_TRUE(MakeFifo(folder / "fifo"));
    ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0700), 0);
    HangGuard guard;
    for (const char* name : {"link", "fifo", "folder"}) {
        SCOPED_TRACE(name);
        // Taken with lstat, so a link that was swapped for a regular file would show as a change.
        const mode_t before = KindAt(folder / name);
        std::string error;
        EXPECT_FALSE(files::WriteAtomically(folder / name, "new", &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_EQ(KindAt(folder / name), before);
    }
    EXPECT_EQ(ReadText(folder / "victim"), "kept");
    // List sorts its names, hence the alphabetical order; a leftover temporary file would appear
    // as an extra entry.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"fifo", "folder", "link", "victim"}));

    EXPECT_TRUE(files::WriteAtomically(folder / "victim", "new"));
    EXPECT_TRUE(files::WriteAtomically(folder / "fresh", "new"));
    EXPECT_EQ(ReadText(folder / "victim"), "new");
    EXPECT_EQ(ReadText(folder / "fresh"), "new");
}

}  // namespace
}  // namespace engine
