/*
 * Exercises loading and saving a list of strings against real files in a temporary folder. A
 * shared StringListFile object is used within a test, so the outcome of a load can change what a
 * later save does to the file. Failures are compared as message text obtained through errorOf.
 * Tests that depend on permissions first become Unprivileged, since root would pass the kernel's
 * checks.
 */
#include "platform/os/StringListFile.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ListFile : public testing::Test {
protected:
    std::string saveError(const StringList& entries)
    {
        return errorOf([&] { file.save(entries); });
    }

    /// Saves more than the process may write, and has that limit meet `reaction`.
    std::string saveBeyondLimit(sighandler_t reaction)
    {
        // The limit and the handler apply to the whole process, so this may be called only in the
        // child that EXPECT_EXIT forks. The entry of 10,000 bytes exceeds the 4,096 allowed, which
        // raises SIGXFSZ in the middle of the save.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, reaction);
        return saveError({std::string(10000, 'x')});
    }

    TempFolder folder;
    const fs::path path = folder / "list.dat";
    StringListFile file{path};
    const std::string cannotCreate = "Cannot create file " + folder.stored("list.dat");
};

TEST_F(ListFile, LoadsAnyLineEnds)
{
    EXPECT_THAT(file.load(), IsEmpty());

    // A lone CR or LF ends a line just as CR LF does, so "a\n\rb" holds an empty entry between the
    // two. A last line needs no line end, a NUL drops the rest of the content, and blanks and a
    // byte order mark stay in the entry.
    const std::vector<std::pair<std::string, StringList>> cases{
        {"", {}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\rb\r\n", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {" a \nb\0c\nd"s, {" a ", "b"}},
        {"\xEF\xBB\xBF\xE9", {"\xEF\xBB\xBF\xE9"}},
    };
    for (const auto& [content, entries] : cases) {
        folder.write("list.dat", content);
        EXPECT_EQ(file.load(), entries) << content;
    }
}

TEST_F(ListFile, SavesEveryEntryWithCrLf)
{
    file.save({"a", "", "\xE9"});
    EXPECT_EQ(folder.read("list.dat"), "a\r\n\r\n\xE9\r\n");
    file.save({});
    EXPECT_EQ(folder.read("list.dat"), "");
    EXPECT_THAT(folder.names(), ElementsAre("list.dat"));
}

TEST_F(ListFile, SavesThroughALinkAndKeepsTheMode)
{
    const fs::path target = folder.write("elsewhere/real", "old");
    // These write bits for group and others are ones a usual umask would strip from a newly
    // created file, so the mode survives only if the save preserves it.
    fs::permissions(target, fs::perms(0662));
    fs::create_symlink("elsewhere/real", path);

    file.save({"new"});

    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readFile(target), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0662));
}

TEST_F(ListFile, RefusesWhatMayNotBeWritten)
{
    folder.write("list.dat", "old");
    fs::permissions(path, fs::perms(0444));
    EXPECT_EQ(saveError({"new"}), cannotCreate);

    const Unprivileged user(folder);
    EXPECT_EQ(saveError({"new"}), cannotCreate);

    fs::permissions(path, fs::perms(0644));
    // Here the file itself is writable and the folder is not, and the save must still be refused.
    fs::permissions(folder.path(), fs::perms(0555));
    EXPECT_EQ(saveError({"new"}), cannotCreate);
    fs::permissions(folder.path(), fs::perms(0755));

    EXPECT_EQ(folder.read("list.dat"), "old");
}

TEST_F(ListFile, ADirectoryIsNoFileAndAFifoDoesNotBlock)
{
    fs::create_directory(path);
    EXPECT_THAT(file.load(), IsEmpty());
    EXPECT_EQ(saveError({"new"}), cannotCreate);

    // Opening a FIFO for reading normally waits for a writer, so a plain open would hang the test
    // here.
    fs::remove(path);
    ::mkfifo(path.c_str(), 0644);
    EXPECT_EQ(errorOf([&] { file.load(); }), "Cannot open file " + folder.stored("list.dat"));
}

TEST_F(ListFile, AFileThatFailedToLoadIsKept)
{
    folder.write("list.dat", "precious");
    folder.write("list.dat.bak", "earlier");
    fs::permissions(path, fs::perms(0200));
    const Unprivileged user(folder);
    EXPECT_EQ(errorOf([&] { file.load(); }), "Cannot open file " + folder.stored("list.dat"));

    // After the failed load an empty list must not replace content that was never seen: the 8
    // bytes of "precious" remain.
    file.save({});
    EXPECT_EQ(fs::file_size(path), 8);

    fs::permissions(folder.path(), fs::perms(0555));
    EXPECT_EQ(saveError({"new"}), cannotCreate);
    fs::permissions(folder.path(), fs::perms(0755));

    // The first successful save moves the unreadable file aside. As ".bak" is taken, it becomes
    // ".bak2", and the second save makes no further backup.
    file.save({"new"});
    file.save({"newer"});
    EXPECT_THAT(folder.names(), ElementsAre("list.dat", "list.dat.bak", "list.dat.bak2"));
    // The backup still has mode 0200 and must be made readable before its content can be compared.
    fs::permissions(folder / "list.dat.bak2", fs::perms(0600));
    EXPECT_EQ(folder.read("list.dat.bak2"), "precious");
    EXPECT_EQ(folder.read("list.dat.bak"), "earlier");
    EXPECT_EQ(folder.read("list.dat"), "newer\r\n");
}

TEST_F(ListFile, ASaveThatFailsOrIsKilledLeavesTheOldFile)
{
    folder.write("list.dat", "old");

    // With the signal ignored the write fails instead, so the save can report the error and must
    // leave no partial file behind.
    EXPECT_EXIT(::_exit(saveBeyondLimit(SIG_IGN) == cannotCreate ? 0 : 1),
                testing::ExitedWithCode(0), "");
    EXPECT_THAT(folder.names(), ElementsAre("list.dat"));
    EXPECT_EQ(folder.read("list.dat"), "old");

    // SIGKILL from inside the handler gives the save no chance to clean up, so only the old
    // content is checked, and then that a later save still works.
    EXPECT_EXIT(saveBeyondLimit([](int) { ::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL),
                "");
    EXPECT_EQ(folder.read("list.dat"), "old");

    file.save({"new"});
    EXPECT_EQ(folder.read("list.dat"), "new\r\n");
}

}  // namespace
