#include "tests/support/Windows.h"

using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

// Mainly for ThreadSanitizer, and without a screen, since it cannot follow Qt's own X thread.
TEST(Concurrency, ClientsSeeWholeEditsWhileTheListenerStopsAndStarts)
{
    useNoScreen();
    const TempFolder progdir;
    const TempFolder media;
    const std::string film = noise(100'000);
    media.write("film.avi", film);
    progdir.write("playlist.dat", media.stored(""));
    progdir.write("ext.dat", "avi");

    std::atomic<int> rounds = 0;
    const auto watch = [&](Client client) {
        EXPECT_THAT(client.shares(), AnyOf(SizeIs(1), SizeIs(4)));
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
        clickRow("catlist", 0);
    };

    useProgram(progdir, [&] {
        const std::uint16_t port = listeningPort();
        std::array<std::jthread, 4> viewers;
        for (std::jthread& viewer : viewers) {
            viewer = std::jthread([&](const std::stop_token& stop) {
                while (!stop.stop_requested())
                    errorOf([&] { watch(Client(port)); });  // Stop cuts connections short
            });
        }
        for (int pass = 0; pass < 5; ++pass) {
            const int before = rounds;
            click("Button5");
            chooseFiles(R"("a" "b" "c")");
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
    EXPECT_EQ(splitLines(progdir.read("exclude.dat")), StringList(5, "old*"));
}

}  // namespace
