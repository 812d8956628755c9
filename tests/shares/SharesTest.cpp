/*
 * Checks which files a share configuration offers, from two sides: expandPlaylist lists paths, and
 * findSharedFile opens one that is asked for. The fixture gives a test its own temporary folder
 * and lists; the test builds a file tree, changes the lists where needed, and then calls listing()
 * and opened(). Files made with create() hold their own name, so opened() tells which file a path
 * led to, not merely that it led somewhere.
 */
#include "shares/Expansion.h"
#include "shares/SharedFile.h"
#include "shares/WalkRules.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// A star is a wildcard only as the first or last character, and the rest must match that end of
// the name, ignoring case. In `*ack*` the leading star is used up first, so the name has to end in
// a literal `ack*`, which `back*` does and `Backup` does not.
TEST(Exclusion, OnlyAStarAtEitherEndMatches)
{
    for (const char* pattern : {"*", "*up", "*UP", "*backup", "back*", "BACKUP*"})
        EXPECT_TRUE(matchpattern("Backup", pattern)) << pattern;
    for (const char* pattern : {"", "*xbackup", "backups*", "Backup", "B*p", "*ack*", "**"})
        EXPECT_FALSE(matchpattern("Backup", pattern)) << pattern;
    EXPECT_TRUE(matchpattern("back*", "*ack*"));
    EXPECT_TRUE(matchpattern("école", "é*"));
    // Case is folded for ASCII letters but not for É, so these two spellings stay different.
    EXPECT_FALSE(matchpattern("École", "é*"));
}

class Shares : public testing::Test {
protected:
    /// The listing, with the paths in the temporary folder made relative to it.
    StringList listing(const std::stop_token& stop = {}) const
    {
        StringList paths;
        const auto add = [&](std::string_view path) {
            paths.emplace_back(path.substr(path.starts_with(top) ? top.size() : 0));
        };
        expandPlaylist(lists, add, stop);
        return paths;
    }

    /// The content of the file that `path` below the temporary folder opens, or "refused".
    std::string opened(const std::string& path) const
    {
        const auto file = findSharedFile(top + path, lists, covers, {});
        return file ? readFile(*file) : "refused";
    }

    // Declared in this order because `top` is computed from `folder`, and `lists` from `top`.
    TempFolder folder;
    const std::string top = folder.stored("");
    // `med*` matches the shared folder's own name, yet media is walked: exclusions apply below an
    // entry, not to the entry itself. `GZ`, `.mkv` and `tar.xz` probe the extension check, which
    // ignores case, expects no dot and looks at what follows the last dot.
    ShareLists lists{{top + "media\\"}, {"back*", "med*"}, {"avi", "GZ", ".mkv", "tar.xz", ""}};
    std::vector<std::string_view> covers;
};

TEST_F(Shares, FileEntriesComeFirstAndAsTheyStand)
{
    folder.create({"one/a.avi", "two/b.avi"});
    // A final backslash makes an entry a folder, so `one/` is passed on as a file entry, and
    // missing.txt shows that such entries are not checked for existence. The missing folder and
    // the file named as a folder add nothing, while `two\` given twice is listed twice.
    lists.playlist = {top + "two\\",       "missing.txt",  top + "one\\", "",
                      top + "one/",        top + "gone\\", top + "two\\", top + "one\\a.avi",
                      top + "one\\a.avi\\"};
    EXPECT_THAT(listing(), ElementsAre("missing.txt", "", "one/", "one\\a.avi", "two\\b.avi",
                                       "one\\a.avi", "two\\b.avi"));
}

TEST_F(Shares, TheWalkIsDepthFirstInTheDirectorysOwnOrder)
{
    folder.create({"media/a.avi", "media/m/b.avi", "media/m/n/c.avi", "media/m/d.avi",
                   "media/z.avi", "media/k/e.avi"});
    // Directory order is unspecified, so the expectation comes from iterating over the same tree
    // and is compared in sequence, not as a set.
    StringList expected;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "media")) {
        if (entry.is_regular_file())
            expected.push_back(shownPath(entry.path()).substr(top.size()));
    }
    EXPECT_EQ(listing(), expected);
}

TEST_F(Shares, WhatIsListedOpensAndNothingElse)
{
    const StringList shared{"media/Film.AVI",      "media/show.tar.gz", "media/.avi",
                            "media/backup.avi",    "media/.dot/a.avi",  "media/clip.avi/in.avi",
                            "media/\xE9/\xFF.avi", "media/a$b,c.avi",   "media/etc./a~1.avi"};
    // `Backups` and `BACK` fall to `back*`, while the file backup.avi above is shared, so
    // exclusions concern folders. A line break or a backslash in a name also keeps a file out, and
    // media2 merely begins like the entry.
    const StringList kept{
        "media/avi",           "media/a.mkv",          "media/a.tar.xz",      "media/a.",
        "media/Backups/a.avi", "media/x/BACK/y/a.avi", "media/line\nend.avi", "media/cr\r/a.avi",
        "media/a\\b.avi",      "media2/a.avi",         "MEDIA/other.avi",     "secret.avi"};
    folder.create(shared);
    folder.create(kept);
    ::mkfifo((folder / "media/fifo.avi").c_str(), 0644);
    // Reading this device would never end, and opening the pipe would wait for a writer, so
    // letting either through would hang the test.
    fs::create_symlink("/dev/zero", folder / "media/device.avi");
    fs::create_symlink("nowhere", folder / "media/dangling.avi");

    StringList played;
    for (const std::string& path : listing()) {
        played.push_back(opened(path));
        // The upper-case spelling has to reach the same file, even though a separate MEDIA folder
        // is on the disk.
        EXPECT_EQ(opened(upperCased(path)), played.back());
    }
    EXPECT_THAT(played, testing::UnorderedElementsAreArray(shared));

    for (const std::string& path : kept)
        EXPECT_EQ(opened(path), "refused") << path;
    for (const char* path :
         {"media\\fifo.avi", "media\\device.avi", "media\\dangling.avi", "media\\clip.avi",
          "media\\", "media", "media\\..\\secret.avi", "media/../secret.avi", "media\\.\\Film.AVI",
          "media\\\\Film.AVI", "media\\Film.AVI\\", "media\\.dot\\..\\Film.AVI"})
        EXPECT_EQ(opened(path), "refused") << path;

    // Forward slashes are accepted, so the refusals of `kept`, which is asked for with slashes,
    // have other causes.
    EXPECT_EQ(opened("media/.dot\\a.avi"), "media/.dot/a.avi");
}

TEST_F(Shares, TheExactSpellingWinsAndDeadEndsAreBackedOutOf)
{
    folder.create({"media/a.avi", "media/A.avi", "media/Dir/x.avi", "media/dir/y.avi",
                   "MEDIA/a.avi", "b.txt", "B.txt", "c.txt", "C.txt"});
    lists.playlist = {top + "media\\A.avi", top + "media\\", top + "MEDIA\\", top + "b.txt",
                      top + "c.txt"};
    // `covers` holds views, so the text needs a named string that outlives the calls below.
    const std::string cover = (folder / "C.txt").native();
    covers = {"", cover};

    // The playlist names c.txt but not C.txt, which opens under its own spelling because `covers`
    // has it.
    for (const char* path : {"media/a.avi", "media/A.avi", "MEDIA/a.avi", "c.txt", "C.txt"})
        EXPECT_EQ(opened(path), path);
    // `dir` matches exactly but holds no x.avi, so the search goes back and tries `Dir`. The next
    // request leaves MEDIA for media in the same way.
    EXPECT_EQ(opened("media\\dir\\x.avi"), "media/Dir/x.avi");
    EXPECT_EQ(opened("MEDIA\\DIR\\Y.AVI"), "media/dir/y.avi");
    // B.txt exists but is not shared, so the request falls to the listed b.txt.
    EXPECT_EQ(opened("B.txt"), "b.txt");
}

TEST_F(Shares, LinksAreFollowedExceptBackToAnAncestor)
{
    folder.create({"media/sub/a.avi", "outside/b.avi", "secret.avi"});
    fs::create_symlink("../outside", folder / "media/out");
    fs::create_symlink("sub/a.avi", folder / "media/link.avi");
    // `loop` leads to media itself, `up` to its parent and `root` to `/`. Following them would
    // repeat the tree or reach secret.avi.
    fs::create_symlink("..", folder / "media/sub/loop");
    fs::create_symlink("..", folder / "media/up");
    fs::create_symlink("/", folder / "media/root");

    EXPECT_THAT(listing(),
                UnorderedElementsAre("media\\sub\\a.avi", "media\\out\\b.avi", "media\\link.avi"));
    EXPECT_EQ(opened("media\\out\\b.avi"), "outside/b.avi");
    EXPECT_EQ(opened("media\\link.avi"), "media/sub/a.avi");
    EXPECT_EQ(opened("media\\sub\\loop\\sub\\a.avi"), "refused");
    EXPECT_EQ(opened("media\\up\\secret.avi"), "refused");
    EXPECT_EQ(opened("media\\root" + top + "secret.avi"), "refused");
}

TEST_F(Shares, NothingLeadsUpFromALinkedFolder)
{
    folder.create({"media/a.avi", "disk/x/films/b.avi", "disk/x/secret.avi", "disk/secret.avi"});
    // `up` and `top` lead to disk/x and disk, which lie above the real films folder but not above
    // media, so the ancestors of a link's target have to count too. Both hold a secret.avi, so a
    // refusal cannot come from a missing file.
    fs::create_symlink("../disk/x/films", folder / "media/films");
    fs::create_symlink("..", folder / "disk/x/films/up");
    fs::create_symlink("../..", folder / "disk/x/films/top");

    EXPECT_THAT(listing(), UnorderedElementsAre("media\\a.avi", "media\\films\\b.avi"));
    for (const std::string name : {"up", "UP", "top", ".."})
        EXPECT_EQ(opened("media\\films\\" + name + "\\secret.avi"), "refused") << name;

    // As a path to an ancestor it is refused anyway, which would hide the loss of this guard.
    EXPECT_FALSE(WalkRules(lists, folder / "media", {}).admitsFolder(".."));
}

TEST_F(Shares, AFolderIsAnAncestorOnlyWhileTheWalkIsBelowIt)
{
    folder.create({"other/series/one/a.avi"});
    fs::create_directory(folder / "media");
    // Whichever pair comes second is walked after both folders have been ancestors.
    for (const std::string pair : {"media/x", "media/y"}) {
        fs::create_directory(folder / pair);
        fs::create_symlink(folder / "other/series", folder / pair / "all");
        fs::create_symlink(folder / "other/series/one", folder / pair / "one");
    }

    // One file is expected under four paths; a record of visited folders that was never cleared
    // would drop the later ones.
    const StringList paths = listing();
    EXPECT_THAT(paths, UnorderedElementsAre("media\\x\\all\\one\\a.avi", "media\\x\\one\\a.avi",
                                            "media\\y\\all\\one\\a.avi", "media\\y\\one\\a.avi"));
    for (const std::string& path : paths)
        EXPECT_EQ(opened(path), "other/series/one/a.avi") << path;
}

TEST_F(Shares, AFolderThatCannotBeListedSharesNothing)
{
    folder.create({"media/closed/a.avi"});
    // Root could list the folder whatever its permissions, so the test goes on as an ordinary user
    // who owns it.
    const Unprivileged user(folder);
    // Execute without read still lets a known name be opened, yet the request has to be refused
    // because the folder cannot be listed.
    fs::permissions(folder / "media/closed", fs::perms::owner_exec);

    EXPECT_THAT(listing(), IsEmpty());
    EXPECT_EQ(opened("media\\closed\\a.avi"), "refused");
    // An ordinary user's TempFolder could not list this folder otherwise, and so could not remove
    // it.
    fs::permissions(folder / "media/closed", fs::perms::owner_all);
}

TEST_F(Shares, AWalkThatIsStoppedGivesNoListing)
{
    folder.create({"media/a.avi"});
    // Stopping before the walk begins keeps the outcome independent of timing.
    const std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(listing(stop.get_token()), EAbort);
}

}  // namespace
