/*
 * Runs four client threads against the program while the test edits shares, exclusions and
 * catalogue through the windows and stops and restarts the listener. In each round the viewers
 * check that what they get matches a whole edit, and they count rounds so that the editing loop
 * can wait for them.
 */
#include "tests/support/Windows.h"

using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;

namespace {

// Mainly for ThreadSanitizer. It cannot follow Qt's own threads, so this uses neither a screen nor
// the file dialog.
TEST(Concurrency, ClientsSeeWholeEditsWhileTheListenerStopsAndStarts)
{
    useNoScreen();
    const TempFolder progdir;
    const TempFolder media;
    const TempFolder empty;
    std::filesystem::current_path(empty.path());
    const std::string film = noise(100'000);
    media.write("film.avi", film);
    progdir.write("playlist.dat", media.stored("") + std::string(16, '\n'));  // 15 empty entries
    progdir.write("ext.dat", "avi");

    std::atomic<int> rounds = 0;
    const auto watch = [&](Client client) {
        // The list starts with 16 entries, the media folder and 15 empty ones; 16, 13, 10 and so
        // on all leave 1 when divided by 3.
        EXPECT_EQ(client.shares().size() % 3, 1) << "entries are removed three at a time";
        // Both fields get the same text in one edit, so a 1 beside a 2 would be half an edit.
        // Finding no record is right too, as each pass removes it again.
        EXPECT_THAT(client.fetch("INFO $film.avi"),
                    AnyOf(Eq("-1 NO INFO"), HasSubstr("<title>1</title>\r\n    <artists>1<"),
                          HasSubstr("<title>2</title>\r\n    <artists>2<")));
        EXPECT_TRUE(client.play(upperCased(media.stored("film.avi"))) == film);
        if (++rounds % 200 == 0)
            client.reset();
    };
    const auto describeAs = [](const char* button, const QString& text) {
        click(button);
        fillIn("Edit2", text);
        fillIn("Edit3", text);
        click("Button2");
        // Selects the only record, so that the next Button5 edits it and Button4 removes it.
        clickRow("catlist", 0);
    };

    useProgram(progdir, [&] {
        const std::uint16_t port = listeningPort();
        // Leaving the lambda stops and joins the viewers while all they refer to still exists.
        std::array<std::jthread, 4> viewers;
        for (std::jthread& viewer : viewers) {
            viewer = std::jthread([&](const std::stop_token& stop) {
                while (!stop.stop_requested())
                    errorOf([&] { watch(Client(port)); });  // Stop cuts connections short
            });
        }
        for (int pass = 0; pass < 5; ++pass) {
            const int before = rounds;
            click("Button7");
            click("Button1");
            clickRow("ListBox1", 1);
            click("SpeedButton1");
            clickRow("ListBox1", 1);
            clickRow("ListBox1", 3, Qt::ShiftModifier);
            click("Button6");

            click("Button4");
            click("Button3");
            paste("old*");
            press(Qt::Key_Return);
            click("Button2");

            click("Button8");
            describeAs("Button3", "1");
            describeAs("Button5", "2");
            click("Button4");
            click("Button1");

            waitFor("the clients to be served", [&] { return rounds > before + 10; });
            click("Button3");
            click("Button1");
        }
    });
    // Each of the five passes adds the same pattern, and duplicates are kept.
    EXPECT_EQ(splitLines(progdir.read("exclude.dat")), StringList(5, "old*"));
}

}  // namespace
