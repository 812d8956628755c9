/*
 * Sets up a running server for the tests derived from it. The server's callbacks, which run on its
 * threads, count threads and collect log lines and errors; two switches let a test refuse new
 * threads or hold an error open. Tests talk to the server through real connections and wait on
 * these records.
 */
#pragma once

#include "platform/os/ServerSocket.h"
#include "server/QuillonThread.h"
#include "tests/support/Client.h"
#include "tests/support/Files.h"
#include "tests/support/TestHost.h"
#include "tests/support/Wait.h"

#include <gmock/gmock.h>

/// A listener on a free port that shares the .avi files of `media`. Start-up has not finished.
class ServerTest : public testing::Test {
protected:
    ServerTest()
    {
        host.share(media.stored(""));
        server.activate();
    }

    Client connect() { return Client(server.Port()); }

    /// A client that has `name` open.
    Client connectTo(const std::string& name)
    {
        Client client = connect();
        // Only the ending is compared, as the number before it is the size of the file.
        EXPECT_THAT(client.ask("OPEN $" + media.stored(name)), testing::EndsWith(" OK"));
        return client;
    }

    std::string nextError()
    {
        StringList shown;
        // Taking the errors empties the transcript, so the result is kept from inside the
        // condition. More than one error at that moment fails the check below.
        waitFor("an error", [&] { return !(shown = errors.take()).empty(); });
        EXPECT_EQ(shown.size(), 1);
        return shown.front();
    }

    TempFolder media;
    TestHost host;
    Transcript errors;
    // Atomic because the test's thread and the server's threads share them.
    std::atomic<bool> boxesStayOpen = false;
    std::atomic<bool> threadsRefused = false;
    std::atomic<int> threadsStarted = 0;
    std::atomic<int> threadsAlive = 0;

    // Declared last and so destroyed first: its callbacks use the members above.
    TServerSocket server{
        0,
        {.OnListen = [this] { host.log.add("listening"); },
         .OnGetThread =
             [this](FileDescriptor connection) {
                 if (threadsRefused)
                     throw std::bad_alloc();
                 return std::make_unique<TQuillonThread>(std::move(connection), host);
             },
         .thread = {.OnThreadStart =
                        [this](auto&) {
                            ++threadsStarted;
                            ++threadsAlive;
                        },
                    .OnThreadEnd = [this](auto&) { --threadsAlive; },
                    .OnError =
                        [this](const std::string& message, const std::stop_token& stop) {
                            // Recorded before the handler may block, so that nextError can see a
                            // message whose box is still open.
                            errors.add(message);
                            // Nobody opens this temporary gate, so the thread stays here until a
                            // stop is requested.
                            if (boxesStayOpen)
                                Gate().pass(stop);
                        }}}};
};
