/*
 * Checks how the listener starts and stops, and how it hands connections to threads and reuses
 * them. The tests drive real sockets and watch the counters, log and error transcript that
 * ServerTest fills from the server's callbacks. Start-up is unfinished at the beginning, so a test
 * that needs replies first opens host.startUp. Clients that stop reading in the middle of a huge
 * reply serve to keep threads busy.
 */
#include "tests/server/ServerTest.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Listener : public ServerTest {
protected:
    // 1 GiB is 1,073,741,824 bytes, enough to satisfy the stalled client's request for
    // 1,000,000,000 in full.
    Listener() { media.createSparse("long.avi", 1 << 30); }

    /// A client that has asked for far more than it reads.
    Client stalledClient()
    {
        Client client = connectTo("long.avi");
        // Only the status is read. The body then fills the socket buffers and leaves the server's
        // thread waiting in its send.
        EXPECT_EQ(client.ask("READ,0,1000000000"), "1000000000 OK");
        return client;
    }
};

TEST_F(Listener, ListensOnlyOnceAndAgainStraightAfterAStop)
{
    // The fixture has already activated the server, so this second call must do nothing:
    // "listening" is logged once.
    server.activate();
    EXPECT_THAT(host.log.take(), ElementsAre("listening"));

    // An open connection at the time of the stop can linger in the kernel on the server's port,
    // and the later activation must be able to bind despite it.
    Client client = connect();
    server.deactivate();
    server.deactivate();
    EXPECT_FALSE(isListening(server.Port()));
    {
        // The rival holds the port only within this block, so the activation after it succeeds on
        // the same port.
        const FileDescriptor rival = occupyPort(server.Port());
        EXPECT_EQ(errorOf([&] { server.activate(); }),
                  "Windows socket error: Address already in use (98), on API 'bind'");
        EXPECT_THAT(host.log.take(), IsEmpty());
    }
    server.activate();
    EXPECT_TRUE(isListening(server.Port()));
}

TEST_F(Listener, ListensOnMoreThanOneAddress)
{
    EXPECT_EQ(Connection(server.Port(), "127.0.0.2").receive(11), "HELLO ZODO!");
}

TEST_F(Listener, AClientMayPauseBeforeARequestOrInAReply)
{
    host.startUp.open();
    Client silent = connect();
    Client slow = connectTo("long.avi");
    EXPECT_EQ(slow.ask("READ,0,20000000"), "20000000 OK");

    // Longer than a brief hiccup but well under the 5 seconds after which a silent client is
    // dropped.
    std::this_thread::sleep_for(2s);

    EXPECT_EQ(silent.ask("DBUG"), "0 OK");
    slow.receive(20'000'000);
    EXPECT_EQ(slow.ask("TELL"), "20000000 OK");
}

TEST_F(Listener, ASilentClientIsDisconnected)
{
    // Taken before connecting, so the measured time can't come out shorter than the server's own
    // wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connect().bytesUntilEnd(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5000ms);
    waitFor("its thread to end", [&] { return threadsAlive == 0; });
    EXPECT_THAT(errors.take(), IsEmpty());
}

TEST_F(Listener, StopWakesAClientAtTheStartUpBarrier)
{
    Client client = connect();
    // Start-up never finishes in this test, so the request stays unanswered and its thread can be
    // released only by the stop.
    client.send("DBUG");
    connect();  // time for the request to be read
    server.deactivate();
    EXPECT_EQ(client.bytesUntilEnd(), 0);
    EXPECT_THAT(errors.take(), IsEmpty());
}

TEST_F(Listener, StopEndsEveryClientWithoutAnError)
{
    host.startUp.open();
    boxesStayOpen = true;
    std::vector<Client> clients;
    clients.push_back(connectTo("long.avi"));
    clients.back().send("READ,x,y");
    // Waits until the bad READ has been shown, so that its thread is held inside the error handler
    // when the stop comes. It also empties the transcript for the check at the end.
    nextError();
    for (int count = 0; count < 100; ++count)
        clients.push_back(count < 4 ? stalledClient() : connect());

    server.deactivate();

    EXPECT_EQ(threadsAlive, 0);
    // The connection may end in the middle of a stalled reply, so fewer bytes than promised must
    // arrive.
    for (Client& client : clients)
        EXPECT_LT(client.bytesUntilEnd(), 1'000'000'000);
    EXPECT_THAT(errors.take(), IsEmpty());
}

TEST_F(Listener, NoConnectionSurvivesAStop)
{
    const std::uint16_t port = server.Port();
    // Connections keep arriving while the server stops, to catch one that is accepted too late to
    // be ended. The jthread requests its own stop and joins when the test leaves scope.
    const std::jthread knocking([port](const std::stop_token& stop) {
        while (!stop.stop_requested())
            isListening(port);
    });
    for (int round = 0; round < 20; ++round) {
        const int before = threadsStarted;
        server.activate();
        waitFor("a connection", [&] { return threadsStarted > before; });
        server.deactivate();
        EXPECT_EQ(threadsAlive, 0);
    }
}

TEST_F(Listener, AResetBetweenRequestsIsShownOnceAndEndsTheThread)
{
    connect().reset();
    EXPECT_EQ(nextError(), "Read error 104, Connection reset by peer");
    waitFor("its thread to end", [&] { return threadsAlive == 0; });
    EXPECT_THAT(errors.take(), IsEmpty());
}

TEST_F(Listener, AfterFailedSendsTenThreadsStayAndServeAgainWithNoFileOpen)
{
    host.startUp.open();
    std::vector<Client> clients;
    std::generate_n(std::back_inserter(clients), 12, [&] { return stalledClient(); });
    for (Client& client : clients) {
        client.reset();
        EXPECT_THAT(nextError(), testing::MatchesRegex("Windows socket error: .*, on API 'send'"));
    }
    // Of the 12 threads that lost their client, 10 stay idle for reuse and 2 end.
    waitFor("two threads to end", [&] { return threadsAlive == 10; });

    // A reused thread had "long.avi" open for its former client; TELL must fail because nothing of
    // that carries over.
    EXPECT_EQ(connect().ask("TELL"), "-1 TELL FAILED");
    EXPECT_EQ(threadsStarted, 12);
}

TEST_F(Listener, ConnectionsBeyondTheLimitWaitUntilOthersEnd)
{
    host.startUp.open();
    std::vector<Client> crowd;
    std::generate_n(std::back_inserter(crowd), 128, [&] { return stalledClient(); });
    // Plain connections, because the greeting does not come until a thread is free. The kernel
    // completes the connection without one.
    Connection first(server.Port());
    Connection second(server.Port());

    crowd.front().reset();  // its thread turns idle
    EXPECT_EQ(first.receive(11), "HELLO ZODO!");
    first.send("OPEN $" + media.stored("long.avi"));
    first.receive(32);
    // Stalls in its turn, so that the reused thread is busy again and the second connection has to
    // keep waiting.
    first.send("READ,0,1000000000");
    first.receive(32);
    EXPECT_FALSE(second.hasInput());
    EXPECT_EQ(threadsStarted, 128);

    crowd.back().reset();  // its thread ends
    EXPECT_EQ(second.receive(11), "HELLO ZODO!");
}

TEST_F(Listener, AConnectionThatGetsNoThreadIsClosed)
{
    // Makes OnGetThread throw std::bad_alloc. The connection must then be closed and the listener
    // must survive.
    threadsRefused = true;
    EXPECT_EQ(Connection(server.Port()).bytesUntilEnd(), 0);
    threadsRefused = false;
    EXPECT_TRUE(isListening(server.Port()));
}

}  // namespace
