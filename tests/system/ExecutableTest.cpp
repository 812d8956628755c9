/*
 * Starts the real executable as a separate process and checks it from outside, through client
 * connections, signals, its figures in /proc and, where there is a screen, simulated mouse and
 * keyboard input. Each test chooses between no screen and a desktop before it starts the program.
 * Those that end it themselves mostly finish with a check of the exit status and the saved lists,
 * which also prepares the lists for another start.
 */
#include "tests/support/Desktop.h"
#include "tests/support/Installation.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Executable : public testing::Test {
protected:
    Executable() { quillon.share(media.stored("")); }

    /// The hand-written lists come back with CR LF once they have been saved.
    void expectCleanExit(Process& process) const
    {
        EXPECT_EQ(process.wait(), 0) << process.output();
        EXPECT_EQ(quillon.folder.read("playlist.dat"), media.stored("") + "\r\n");
        EXPECT_EQ(quillon.folder.read("ext.dat"), "avi\r\n");
        EXPECT_EQ(quillon.folder.read("exclude.dat"), "");
        // Written by hand again, so that the check after the next run depends on that run's own
        // saving.
        quillon.share(media.stored(""));
    }

    static void minimise() { outputOf({"xdotool", "windowminimize", awaitWindow(mainCaption)}); }

    static void restoreFromTray()
    {
        waitFor("the tray icon", [] { return !trayIcon().empty(); });
        // The window must be hidden while the icon stands for it, and the icon must go once the
        // window is back.
        EXPECT_EQ(visibleWindow(mainCaption), "");
        clickAt(trayIcon(), {8, 8});
        awaitWindow(mainCaption);
        waitFor("the tray icon to go", [] { return trayIcon().empty(); });
    }

    std::optional<Desktop> desktop;
    TempFolder media;
    // Declared last, so it is destroyed before the media folder and the desktop that it uses.
    Installation quillon;
};

TEST_F(Executable, ServesWithoutAScreenUntilASignal)
{
    useNoScreen();
    const std::string film = noise(300'000);
    media.write("Films/\xE9.avi", film);
    // Each signal has to be handled, as one that killed the process would give 128 plus its
    // number, such as 143 for SIGTERM, instead of 0.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Process& process = quillon.startServing();
        Client client(quillonPort);
        EXPECT_THAT(client.shares(), ElementsAre(media.stored("Films/\xE9.avi")));
        // Requested in upper case, though the file has a lower-case name. The plain comparison
        // keeps a failure from printing the whole film.
        EXPECT_TRUE(client.play(upperCased(media.stored("Films/\xE9.avi"))) == film);

        // The escape byte must reach the output as readable text, not as a terminal command, and
        // the connection must go on answering afterwards.
        client.send("READ,\x1B[2J,1");
        waitFor("the error", [&] { return process.output().ends_with("value.\n"); });
        EXPECT_THAT(process.output(),
                    HasSubstr("wquillon: '\\x1B[2J' is not a valid integer value.\n"));
        EXPECT_EQ(client.ask("CLSE"), "0 OK");

        process.signal(signal);
        expectCleanExit(process);
    }
}

TEST_F(Executable, ResetsInMidReplyLeaveNothingBehind)
{
    useNoScreen();
    // The file has 1,073,741,824 bytes, so the read of 1,000,000,000 below lies within it and is
    // far from finished when the client resets.
    media.createSparse("long.avi", 1 << 30);
    const Process& process = quillon.startServing();
    // Both baselines are taken before the first client connects.
    const size_t threads = process.count("task");
    const size_t descriptors = process.count("fd");

    for (int round = 0; round < 100; ++round) {
        Client client(quillonPort);
        client.ask("OPEN $" + media.stored("long.avi"));
        client.ask("READ,0,1000000000");
        client.reset();
    }
    waitFor("the descriptors to be closed", [&] { return process.count("fd") <= descriptors; });
    // A cached thread ends with the next connection that closes in good order.
    waitFor("the threads to end",
            [&] { return process.count("task") <= threads || !isListening(quillonPort); });
    // The wait above also ends if the port stops answering, and this tells that apart from
    // success.
    EXPECT_TRUE(isListening(quillonPort));
}

TEST_F(Executable, AStalledCrowdTakesLittleMemoryAndDoesNotHoldUpTheExit)
{
    useNoScreen();
    media.createSparse("long.avi", 64 << 20);
    Process& process = quillon.startServing();
    const double before = process.peakMebibytes();

    // Each client reads the reply line but not the 60,000,000 bytes it announces. For 128 of them
    // that is 7.68 GB, while the limit below allows 2 MiB each.
    std::vector<Client> crowd;
    while (crowd.size() < 128) {
        Client& client = crowd.emplace_back(quillonPort);
        client.ask("OPEN $" + media.stored("long.avi"));
        ASSERT_EQ(client.ask("READ,0,60000000"), "60000000 OK");
    }
    // One more connection that sends nothing, so that an idle one is present at the exit too.
    const Connection waiting(quillonPort);
    // Measured only once all threads are blocked, which also shows that none spins on a full
    // socket.
    waitFor("every thread to sleep", [&] { return process.asleep(); });
    EXPECT_LT(process.peakMebibytes() - before, 256);  // with room for a sanitizer's own

    process.signal(SIGTERM);
    expectCleanExit(process);
}

TEST_F(Executable, RecoversFromRunningOutOfDescriptors)
{
    useNoScreen();
    media.create({"a.avi"});
    const Process& process = quillon.startServing();
    // Six descriptors above what the idle server holds, so a few connections use them up.
    const size_t limit = process.count("fd") + 6;
    const rlimit limits{limit, limit};
    ASSERT_EQ(::prlimit(process.id(), RLIMIT_NOFILE, &limits, nullptr), 0);

    std::vector<Client> crowd;
    // Clients are added until the first one can no longer open a file. It closes the file after
    // each success, so its own attempts do not pile up.
    do {
        crowd.emplace_back(quillonPort);
    } while (crowd.front().ask("OPEN $" + media.stored("a.avi")) != "-1 UNABLE TO OPEN" &&
             crowd.front().ask("CLSE") == "0 OK");
    // Connects while the server has run out, and must still be greeted once the crowd has gone.
    Connection late(quillonPort);
    crowd.clear();

    EXPECT_EQ(late.receive(11), "HELLO ZODO!");
    // At most two above the idle count, which leaves four free for the last client and its file.
    waitFor("free descriptors", [&] { return process.count("fd") < limit - 3; });
    EXPECT_EQ(Client(quillonPort).play(media.stored("a.avi")), "a.avi");
}

TEST_F(Executable, StopsListensAndSavesHoweverItIsEnded)
{
    desktop.emplace();
    Process* process = &quillon.startServing();
    const std::string window = awaitWindow(mainCaption);
    clickAt(window, mainButton::stop);
    waitFor("the port to close", [] { return !isListening(quillonPort); });
    clickAt(window, mainButton::listen);
    waitFor("the port to open", [] { return isListening(quillonPort); });
    clickAt(window, mainButton::exit);
    expectCleanExit(*process);

    process = &quillon.startServing();
    awaitWindow(mainCaption);
    closeActiveWindow();
    expectCleanExit(*process);

    process = &quillon.startServing();
    awaitWindow(mainCaption);
    pressKey("alt+d");
    awaitWindow("Select a directory");
    process->signal(SIGTERM);
    expectCleanExit(*process);

    process = &quillon.startServing();
    awaitWindow(mainCaption);
    pressKey("alt+a");
    // Button 3 is the right one, which opens the context menu of the file dialog.
    clickAt(awaitWindow("Open"), {300, 250}, 3);
    waitFor("the context menu", [] {
        // The three are the main window, the dialog and the menu.
        return splitLines(outputOf({"xdotool", "search", "--onlyvisible", "--class", "wquillon"}))
                   .size() == 3;
    });
    process->signal(SIGTERM);
    expectCleanExit(*process);

    process = &quillon.startServing();
    awaitWindow(mainCaption);
    // Takes the screen away from the running program. The exit status is left open here, but the
    // lists must still be saved.
    desktop.reset();
    process->wait();
    EXPECT_EQ(quillon.folder.read("playlist.dat"), media.stored("") + "\r\n");
}

TEST_F(Executable, SaysSoWhenThePortIsTaken)
{
    // Held to the end of the test, so all three starts find the port taken.
    const FileDescriptor rival = occupyPort(quillonPort);
    useNoScreen();
    Process* process = &quillon.start();
    waitFor("the message", [&] {
        return testing::Value(
            process->output(),
            HasSubstr("Another program or service is already runing on port 1400 (TCP).\n"));
    });

    desktop.emplace();
    process = &quillon.start();
    awaitWindow("wquillon");
    // The main window must stay away until the message has been dismissed.
    EXPECT_EQ(visibleWindow(mainCaption), "");
    pressKey("Return");
    awaitWindow(mainCaption);
    pressKey("alt+e");
    expectCleanExit(*process);

    // Ended in the middle of start-up, it must not save lists that it has not loaded.
    process = &quillon.start();
    awaitWindow("wquillon");
    process->signal(SIGTERM);
    expectCleanExit(*process);
}

TEST_F(Executable, GoesToTheTrayOnlyWhereThereIsOne)
{
    desktop.emplace();
    quillon.startServing();
    const std::string window = awaitWindow(mainCaption);
    minimise();
    waitFor("the window to go", [] { return visibleWindow(mainCaption).empty(); });
    outputOf({"xdotool", "windowactivate", window});
    awaitWindow(mainCaption);

    // The tray appears while the program is already running, and going there must work more than
    // once.
    desktop->startTray();
    for (int round = 0; round < 2; ++round) {
        minimise();
        restoreFromTray();
    }

    minimise();
    waitFor("the tray icon", [] { return !trayIcon().empty(); });
    // The tray ends while the window is hidden in it. Activation is repeated, since the program
    // may need a moment to notice.
    desktop->endTray();
    waitFor("a way back", [&] {
        outputOf({"xdotool", "windowactivate", window});
        return !visibleWindow(mainCaption).empty();
    });
}

TEST_F(Executable, StartedMinimisedItGoesToTheTray)
{
    // The window manager rule opens the main window minimised, so the program has to reach the
    // tray without being minimised by the test.
    desktop.emplace("<application title='Windows Quillon*'><iconic>yes</iconic></application>");
    desktop->startTray();
    quillon.startServing();
    restoreFromTray();
}

}  // namespace
