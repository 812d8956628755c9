/*
 * Drives the whole program through its main window and, in several tests, through client
 * connections at the same time. Tests that need files write them to progdir first, because the
 * program loads them as it starts. The lambda given to useProgram then works the windows, and
 * checks after it see what the program left on disk.
 */
#include "platform/ui/Application.h"
#include "platform/ui/ErrorQueue.h"
#include "tests/support/Windows.h"

#include <QLabel>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

using MainWindow = WindowTest;

// The first path has a dot only in its folder, which must not cut the name. The second name ends
// at its first dot, and of its two capitals only the leading one stays.
TEST(Title, ComesFromTheExecutablesName)
{
    EXPECT_EQ(applicationTitle("/a.b/wquillon"), "wquillon");
    EXPECT_EQ(applicationTitle("/WQuillon.v2.bin"), "Wquillon");
}

TEST_F(MainWindow, EveryWindowHasItsSizeAndTabOrderAndClipsNoLabel)
{
    const auto expectWindow = [](const std::string& caption, QSize size, const StringList& order) {
        SCOPED_TRACE(caption);
        // The checks below look at whatever window is in front, so the expected one has to be
        // there first.
        awaitFront(caption);
        EXPECT_EQ(tabOrder(), order);
        look([&] {
            // An equal minimum and maximum mean that the window cannot be resized.
            EXPECT_EQ(frontWindow().minimumSize(), size);
            EXPECT_EQ(frontWindow().maximumSize(), size);
            for (const QLabel* label : frontWindow().findChildren<QLabel*>())
                EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
        });
    };
    useProgram(progdir, [&] {
        expectWindow(mainCaption, {540, 412},
                     {"Button1", "Button2", "Button3", "Memo1", "ListBox1", "Button5", "Button6",
                      "Button7", "Button4", "Button8"});
        click("Button7");
        expectWindow("Select a directory", {225, 287},
                     {"DirectoryListBox1", "DriveComboBox1", "Button1", "Button2"});
        click("Button2");
        click("Button4");
        expectWindow("Configuration", {379, 351},
                     {"PageControl1", "excludelist", "Button3", "Button4", "Button1", "Button2"});
        // The focus is on the page control, where the right arrow turns to the next page; the list
        // and the buttons of the first page then leave the tab order.
        press(Qt::Key_Right);
        EXPECT_THAT(tabOrder(), ElementsAre("PageControl1", "extlist", "Button5", "Button6",
                                            "Button1", "Button2"));
        click("Button1");
        click("Button8");
        expectWindow("Catalogue", {549, 377},
                     {"Button1", "Edit1", "Edit2", "Edit3", "memo1", "catlist", "Button3",
                      "Button4", "Button5"});
        click("Button3");
        expectWindow("Catalogue Edition", {442, 271},
                     {"Edit1", "Edit2", "Edit3", "memo1", "Edit4", "Button1", "Button2", "Button3",
                      "Button4"});
    });
}

TEST_F(MainWindow, StopAndListenAreLogged)
{
    useProgram(progdir, [&] {
        const std::uint16_t port = listeningPort();
        const std::string listening = "Listening on port " + std::to_string(port);
        click("Button1");
        click("Button3");
        click("Button3");
        {
            // The rival holds the port only until this block ends, so the click on Button1 after
            // it can bind the port again.
            const FileDescriptor rival = occupyPort(port);
            click("Button1");
            EXPECT_EQ(dismissBox(),
                      "Windows socket error: Address already in use (98), on API 'bind'");
        }
        click("Button1");
        EXPECT_EQ(Client(port).ask("foo"), "-1 BAD REQUEST");
        awaitLogLine("Unknown Command: FOO");
        // Stopping twice logs twice, while the failed attempt to listen shows a box and leaves no
        // line.
        EXPECT_THAT(logLines(), ElementsAre(listening, "Server disabled", "Server disabled",
                                            listening, "Unknown Command: FOO"));
    });
}

TEST_F(MainWindow, TheLogKeepsTypedTextAndItsLastLines)
{
    useProgram(progdir, [&] {
        Client client(listeningPort());
        // Each request logs two lines, as the line break splits it and the U+2029 at its end does
        // not. With the first line about listening and the last request that makes 3002, of which
        // the oldest 1002 go: the listening line, requests 1 to 500 and the first line of 501.
        // Index 0 is thus the second line of 501, and index 1 the first of 502.
        for (int number = 1; number <= 1500; ++number)
            client.ask("<b>" + std::to_string(number) + "\r\nx\u2029");
        client.ask("last");
        awaitLogLine("Unknown Command: LAST");
        const StringList lines = logLines();
        EXPECT_EQ(lines.size(), 2000);
        EXPECT_EQ(lines.at(1), "Unknown Command: <B>502");

        // This replaces the whole log, and the next entry must still begin on a line of its own.
        fillIn("Memo1", "typed");
        click("Button3");
        awaitLogLine("Server disabled");
        EXPECT_EQ(textOf("Memo1"), "typed\nServer disabled");
    });
}

TEST_F(MainWindow, ClientErrorsAreShownOneAtATimeAndDoNotPileUp)
{
    const std::string film = media.write("a.avi", "film");
    progdir.write("playlist.dat", film);
    useProgram(progdir, [&] {
        // The filling makes TELL a request of its own, answered when the thread goes on.
        const auto failingClient = [&](const std::string& number) {
            // The READ fails because its number is none, and the client's thread then waits for
            // the error to be shown and dismissed. Input from TELL therefore tells that the thread
            // has gone on.
            Client client(listeningPort());
            client.ask("OPEN $" + film);
            std::string request = "READ," + number + ",1";
            request.resize(1024, '\0');
            client.send(request + "TELL");
            return client;
        };
        Client first = failingClient("<i>");
        awaitFront(Application::title().toStdString());

        // One error is on the screen already, so maxWaiting of these can queue behind it. The
        // other three are dropped, and just their clients get an answer to TELL.
        std::vector<Client> others;
        std::generate_n(std::back_inserter(others), ErrorQueue::maxWaiting + 3,
                        [&] { return failingClient("?"); });
        waitFor("the errors beyond the limit to be dropped",
                [&] { return std::ranges::count_if(others, &Client::hasInput) == 3; });
        EXPECT_EQ(look([] {
                      return std::ranges::count_if(
                          QApplication::topLevelWidgets(),
                          [](QWidget* window) { return window->inherits("QMessageBox"); });
                  }),
                  1);

        EXPECT_FALSE(first.hasInput());
        EXPECT_EQ(dismissBox(), "'<I>' is not a valid integer value.");
        // The failed READ has not moved the position in the open file.
        EXPECT_EQ(first.status(), "0 OK");
        EXPECT_EQ(dismissBox(), "'?' is not a valid integer value.");

        // The program is ended with one box open and more errors waiting. Each client must still
        // see its connection end, and no further box may appear.
        awaitFront(Application::title().toStdString());
        act([] { Application::instance().terminate(); });
        for (Client& client : others)
            client.bytesUntilEnd();
        EXPECT_EQ(frontCaption(), mainCaption);
    });
}

TEST_F(MainWindow, RequestsWaitUntilEveryFileIsLoaded)
{
    ::mkfifo((progdir / "exclude.dat").c_str(), 0644);
    progdir.write("ext.dat", "avi");
    progdir.write("playlist.dat", media.stored(""));
    media.create({"a.avi"});
    useProgram(progdir, [&] {
        Client client(listeningPort());
        // This is sent while the box about exclude.dat still holds up the loading. Answered too
        // early, it would find no extension list that admits a.avi.
        client.send("OPEN $" + media.stored("a.avi"));
        EXPECT_TRUE(isListening(listeningPort()));
        EXPECT_EQ(dismissBox(), "Cannot open file " + progdir.stored("exclude.dat") + ".");
        EXPECT_EQ(client.status(), "5 OK");
    });
    // A list that failed to load and was not edited does not overwrite its file.
    EXPECT_TRUE(fs::is_fifo(progdir / "exclude.dat"));
}

TEST_F(MainWindow, FailedLoadsAndSavesAreShownAndStopNothingElse)
{
    ::mkfifo((progdir / "playlist.dat").c_str(), 0644);
    fs::create_directory(progdir / "exclude.dat");
    progdir.write("ext.dat", "avi\n");
    useProgram(progdir, [&] {
        EXPECT_EQ(dismissBox(), "Cannot open file " + progdir.stored("playlist.dat") + ".");
        EXPECT_TRUE(isListening(listeningPort()));
        click("Button5");
        chooseFiles("/new.avi");
        click("Button2");
        awaitFront(Application::title().toStdString());
        // The box about exclude.dat is still open here, so the playlist must have been saved
        // without waiting for it.
        EXPECT_EQ(progdir.read("playlist.dat"), "\\new.avi\r\n") << "a box must not hold up a save";
        EXPECT_EQ(dismissBox(), "Cannot create file " + progdir.stored("exclude.dat") + ".");
    });
    // The new line ends prove that ext.dat was saved although the save of exclude.dat before it
    // had failed.
    EXPECT_EQ(progdir.read("ext.dat"), "avi\r\n");
    // The playlist could not be read but was edited, so what stood in its place is kept under
    // another name.
    EXPECT_TRUE(fs::is_fifo(progdir / "playlist.dat.bak"));
}

}  // namespace
