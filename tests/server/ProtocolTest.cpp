/*
 * Pins down the text protocol byte by byte: number syntax, statuses, log lines, listings and file
 * pieces. The Protocol fixture opens the start-up barrier, clears the log and shares a film of
 * 1,000 random bytes. Tests then send requests through a Client and compare the reply, the
 * position reported by TELL and what was logged or shown as an error. Where a request gives no
 * reply, a following one proves it, because its status must be the next thing received.
 */
#include "server/Wire.h"
#include "tests/server/ServerTest.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(Numbers, AreDecimalOrHexadecimalAndEndTheText)
{
    // Leading blanks and one sign are allowed before a decimal number. Hexadecimal takes "$", "X"
    // or "0X" and may use all 32 bits, so $FFFFFFFF wraps to -1.
    const std::vector<std::pair<std::string, std::int32_t>> numbers{
        {"0", 0},    {"  +007", 7}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"$10", 16}, {" XFF", 255}, {"0X000000020", 32},        {"$FFFFFFFF", -1}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(parseInteger(text), value);

    // Nothing may follow the digits, not even a blank or line end, and a tab does not count as a
    // leading blank. A sign cannot be combined with a hexadecimal prefix, and $100000000 needs a
    // 33rd bit.
    for (const std::string text : {"", " ", "-", "$", "0X", "1 ", "1\r\n", "\t1", "+-1", "- 1",
                                   "1F", "-$1", "$-1", "2147483648", "-2147483649", "$100000000"}) {
        EXPECT_EQ(errorOf([&] { parseInteger(text); }),
                  "'" + text + "' is not a valid integer value");
    }
}

class Protocol : public ServerTest {
protected:
    Protocol()
    {
        host.startUp.open();
        // Drops the "listening" line from the activation, so that each test compares only its own
        // lines.
        host.log.take();
        media.write("film.avi", film);
    }

    const std::string film = noise(1000);
};

TEST_F(Protocol, StatusesAndLogLinesWithNoFileOpen)
{
    struct Exchange {
        std::string request;
        std::string status;
        StringList log;
    };
    const std::string greets = "Receiving Quillon client V5.0 greets";
    const std::string notOpen = "*** Error: No file is open";
    // Only the first four letters select a command, so "TELLREAD,0,10" is a TELL. Requests are
    // upper-cased except for non-ASCII letters, a NUL ends the text, and a greeting is split off
    // only at CR LF. With no file open, READ replies before it looks at its numbers. A path starts
    // after the "$"; without one the whole request is taken as the path.
    const std::vector<Exchange> exchanges{
        {"dbug", "0 OK", {}},
        {"hello Quillon 5.0\r\nDBUGanything", "0 OK", {greets}},
        {"HELLO QUILLON 5.0\nDBUG", "-1 BAD REQUEST", {"Unknown Command: HELLO QUILLON 5.0\nDBUG"}},
        {"HELLO QUILLON 5.0\r\nfooé", "-1 BAD REQUEST", {greets, "Unknown Command: FOOé"}},
        {"TEL\0L"s, "-1 BAD REQUEST", {"Unknown Command: TEL"}},
        {"TELLREAD,0,10", "-1 TELL FAILED", {}},
        {"READ,nonsense", "0 OK", {notOpen}},
        {"CLSE", "0 OK", {"Closing file", notOpen}},
        {"INFO $x", "-1 NO INFO", {"Requesting info"}},
        {"OPEN $", "-1 UNABLE TO OPEN", {"Opening file "}},
        {"open x", "-1 UNABLE TO OPEN", {"Opening file OPEN X"}},
        {"OPEN $\\etc\\passwd", "-1 UNABLE TO OPEN", {"Opening file \\ETC\\PASSWD"}},
    };
    Client client = connect();
    for (const auto& [request, status, log] : exchanges) {
        SCOPED_TRACE(request);
        client.send(request);
        // A status is padded with blanks to 32 bytes.
        EXPECT_EQ(client.receive(32), status + std::string(32 - status.size(), ' '));
        // DBUG logs nothing itself, so its reply marks the point at which the lines of the request
        // before it are complete.
        EXPECT_EQ(client.ask("DBUG"), "0 OK");  // some lines are logged after the reply
        EXPECT_EQ(host.log.take(), log);
    }
}

TEST_F(Protocol, OneReadIsOneRequestAndAnEmptyOneHasNoReply)
{
    Client client = connect();
    client.send("HELLO QUILLON 5.0\r\n");
    // The greeting must have been read by itself before more is sent, or TCP could deliver both in
    // one read.
    waitFor("the greeting", [&] { return !host.log.take().empty(); });

    // Pads a request to the 1,024 bytes the server takes in one read: "\0CLSE" has 5 and gets
    // 1,019 blanks. Three requests sent at once are thus still read one by one.
    const auto filled = [](std::string request) {
        return request.append(1024 - request.size(), ' ');
    };
    client.send(filled("\0CLSE"s) + filled("DBUG") + "TELL");
    // The first request starts with a NUL and so is empty. The first status belongs to DBUG, and
    // the empty log shows that CLSE did not run.
    EXPECT_EQ(client.status(), "0 OK");
    EXPECT_EQ(client.status(), "-1 TELL FAILED");
    EXPECT_THAT(host.log.take(), IsEmpty());
}

TEST_F(Protocol, ListsTheShares)
{
    Client client = connect();
    // Edited while the client is connected, since a listing must reflect the lists as they are at
    // the request. The text is matched exactly, with "\n\r" after each line and no escaping of
    // names.
    host.lists.edit([](ShareLists& lists) { lists.playlist = {"\\a<&>.avi", "b"}; });
    EXPECT_EQ(client.fetch("*cat"), "<SHARES>\n\r"
                                    "<ITEM><PATH>$\\a<&>.avi</ITEM></FILE>\n\r"
                                    "<ITEM><PATH>$b</ITEM></FILE>\n\r"
                                    "</SHARES>");
    host.lists.edit([](ShareLists& lists) { lists.playlist.clear(); });
    EXPECT_EQ(client.ask("*CAT"), "-1 READ FAILED");
    EXPECT_THAT(host.log.take(), ElementsAre("Listing files", "Listing files"));
}

TEST_F(Protocol, ALargeListingArrivesWhole)
{
    // The listing comes to about 219,000 bytes, far more than one network read is likely to
    // return.
    StringList paths;
    while (paths.size() < 5000)
        paths.push_back("\\films\\" + std::to_string(paths.size()) + ".avi");
    host.lists.edit([&](ShareLists& lists) { lists.playlist = paths; });
    EXPECT_EQ(connect().shares(), paths);
}

TEST_F(Protocol, DescribesAMovieWithoutEscaping)
{
    // The entry's "alien" is found within "Alien 3.avi" regardless of case. Text before the "$" is
    // ignored, and an empty picture still yields a "$".
    host.catalogue.edit([](CatalogueList& list) { list.add({"alien", "<A&B>", "c", "1\n2", ""}); });
    EXPECT_EQ(connect().fetch("INFO,x$\\Movies\\Alien 3.avi"), "  <media>\r\n"
                                                               "    <share>alien</share>\r\n"
                                                               "    <title><A&B></title>\r\n"
                                                               "    <artists>c</artists>\r\n"
                                                               "    <summary>1\n2</summary>\r\n"
                                                               "    <picture>$</picture>\r\n"
                                                               "  </media>");
}

TEST_F(Protocol, ReadsPiecesAndTellsWhereTheyEnded)
{
    Client client = connect();
    EXPECT_EQ(client.ask("OPEN,x$" + upperCased(media.stored("film.avi"))), "1000 OK");
    Client other = connectTo("film.avi");

    // Rows run in order on one connection, and each position is where that read ended: $10 and
    // 0x2a are 16 and 42, which gives 58. A piece is clipped at the end of the file, a start
    // beyond the end is kept as the position, and a request without a length leaves it unchanged.
    const std::vector<std::tuple<std::string, std::string, std::string>> reads{
        {"READ,0,100", film.substr(0, 100), "100 OK"},
        {"READ,900,2147483647", film.substr(900), "1000 OK"},
        {"READ,5000,10", "", "5000 OK"},
        {"READ,7,0", "", "7 OK"},
        {"read it, $10,0x2a", film.substr(16, 42), "58 OK"},
        {"READ,0", "-1 BAD REQUEST", "58 OK"},
        {"READ", "-1 BAD REQUEST", "58 OK"}};
    for (const auto& [request, body, position] : reads) {
        EXPECT_EQ(client.fetch(request), body) << request;
        EXPECT_EQ(client.ask("TELL"), position) << request;
    }
    EXPECT_EQ(other.ask("TELL"), "0 OK");

    // The file is still open at the client, and the next READ must see its new size: from 1,000 on
    // there are 5 bytes.
    media.write("film.avi", film + "grown");
    EXPECT_EQ(client.fetch("READ,1000,100"), "grown");

    EXPECT_EQ(client.ask("CLSE"), "0 OK");
    EXPECT_EQ(client.ask("TELL"), "-1 TELL FAILED");
    // A failed OPEN also closes the file that was open before.
    EXPECT_EQ(other.ask("OPEN $missing"), "-1 UNABLE TO OPEN");
    EXPECT_EQ(other.ask("TELL"), "-1 TELL FAILED");
}

TEST_F(Protocol, AFailedRequestIsShownAndGetsNoReply)
{
    Client client = connectTo("film.avi");
    // The text is split at the first comma, which makes "20,30" the length in the third row. Both
    // numbers are parsed before the position moves. In the last row both are valid numbers, so the
    // position is already 9 when the length of -1 is refused.
    const std::vector<std::tuple<std::string, std::string, std::string>> failures{
        {"READ,5,100\r\n", "'100\r\n' is not a valid integer value", "0 OK"},
        {"READ,abc,def", "'ABC' is not a valid integer value", "0 OK"},
        {"READ,10,20,30", "'20,30' is not a valid integer value", "0 OK"},
        {"READ,-1,10", "I/O error 22", "0 OK"},
        {"READ,9,-1", "I/O error 22", "9 OK"}};
    for (const auto& [request, error, position] : failures) {
        client.send(request);
        EXPECT_EQ(nextError(), error);
        EXPECT_EQ(client.ask("TELL"), position);
    }
}

TEST_F(Protocol, OpensOnlyWhatItsNumbersAndPathsCanHold)
{
    Client client = connect();
    const auto open = [&](const std::string& name, std::uintmax_t size) {
        media.createSparse(name, size);
        return client.ask("OPEN $" + media.stored(name));
    };
    EXPECT_EQ(open("big.avi", INT32_MAX), "2147483647 OK");
    // One byte more than a signed 32-bit size can express.
    EXPECT_EQ(open("big.avi", 1ULL << 31), "-1 UNABLE TO OPEN");
    EXPECT_EQ(client.ask("TELL"), "-1 TELL FAILED");

    // Chosen so that the whole stored path with the folder "x" is 259 characters long, the most
    // that opens; "xx" makes it 260. The "$" characters also show that only the first one in a
    // request introduces the path.
    const std::string longest = std::string(259 - media.stored("x/.avi").size(), '$') + ".avi";
    EXPECT_EQ(open("x/" + longest, 1), "1 OK");
    EXPECT_EQ(open("xx/" + longest, 1), "-1 UNABLE TO OPEN");
}

TEST_F(Protocol, ALongPieceArrivesWhole)
{
    constexpr size_t slice = 1 << 20;
    const std::string content = noise(2 * slice + 5);
    media.write("long.avi", content);
    Client client = connectTo("long.avi");
    // Lengths on both sides of 1 MiB, then one clipped at the end of the file, which leaves the
    // position at 2,097,157. The comparison sits inside EXPECT_TRUE so that a failure doesn't
    // print megabytes.
    for (const size_t length : {slice, slice + 1, size_t{INT32_MAX}})
        EXPECT_TRUE(client.fetch("READ,3," + std::to_string(length)) == content.substr(3, length));
    EXPECT_EQ(client.ask("TELL"), okStatus(std::ssize(content)));
}

TEST_F(Protocol, AFileThatShrinksUnderALongPieceEndsTheConnection)
{
    media.createSparse("long.avi", 500'000'000);
    Client client = connectTo("long.avi");
    EXPECT_EQ(client.ask("READ,0,500000000"), "500000000 OK");
    // The client hasn't read any of the body yet, so the server is held up by full buffers long
    // before it reaches 100,000,000.
    std::filesystem::resize_file(media / "long.avi", 100'000'000);

    // The status has already promised 500,000,000 bytes, so closing the connection is what tells
    // the client that the piece is incomplete.
    EXPECT_EQ(client.bytesUntilEnd(), 100'000'000);
    EXPECT_EQ(nextError(), "I/O error 5");
}

}  // namespace
