/*
 * Talks to the server under test over blocking loopback sockets and turns failed calls into
 * exceptions. Connection moves raw bytes with a limit on waiting; Client builds the protocol on
 * it, where a request is answered by a status field of fixed width and, on success, by a body
 * whose length the status gives. Replies are read strictly in order, so one left unread would be
 * taken for the answer to the next request.
 */
#include "tests/support/Client.h"

#include "tests/support/Wait.h"

#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>

namespace {

// Reads `errno`, so it has to be given the result of the call directly, with nothing in between
// that could change it.
void require(bool succeeded, const char* call)
{
    if (!succeeded)
        throw std::system_error(errno, std::generic_category(), call);
}

template <typename Value>
void setOption(const FileDescriptor& socket, int level, int option, Value value)
{
    require(::setsockopt(socket.get(), level, option, &value, sizeof value) == 0, "setsockopt");
}

/// A new socket after `connect` or `bind` to the port on loopback.
FileDescriptor loopbackSocket(decltype(::connect)* attach, std::uint16_t port, const char* host)
{
    // Close-on-exec keeps child processes from inheriting the socket, which would hold the
    // connection open after it is closed here.
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Lets `bind` take a port on which earlier connections are still in TIME_WAIT.
    setOption(socket, SOL_SOCKET, SO_REUSEADDR, 1);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ::inet_addr(host);
    require(attach(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
            "connect or bind");
    return socket;
}

}  // namespace

Connection::Connection(std::uint16_t port, const char* host)
    : socket_(loopbackSocket(::connect, port, host))
{
    setOption(socket_, IPPROTO_TCP, TCP_NODELAY, 1);
    // A silent server makes `recv` fail once the time is up, which receiveSome() turns into an
    // exception instead of a hanging test.
    setOption(socket_, SOL_SOCKET, SO_RCVTIMEO, timeval{patience.count(), 0});

    // A handshake that crosses the closing of the listener is dropped without a word.
    setOption(socket_, SOL_SOCKET, SO_KEEPALIVE, 1);
    // After one idle second a probe goes out; a peer that does not know the connection answers
    // with a reset, which ends the wait.
    setOption(socket_, IPPROTO_TCP, TCP_KEEPIDLE, 1);
}

void Connection::send(std::string_view bytes)
{
    // MSG_NOSIGNAL turns a closed connection into an error here instead of a SIGPIPE that would
    // kill the process. A partial send counts as a failure too.
    require(::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes),
            "send");
}

std::string_view Connection::receiveSome(std::span<char> buffer)
{
    const ssize_t count =
        retryInterrupted([&] { return ::recv(socket_.get(), buffer.data(), buffer.size(), 0); });
    // A reset counts as the end of the connection, like an orderly close; other errors, a timeout
    // among them, throw.
    require(count >= 0 || errno == ECONNRESET, "recv");
    return {buffer.data(), count < 0 ? 0 : static_cast<size_t>(count)};
}

void Connection::receive(std::span<char> buffer)
{
    while (!buffer.empty()) {
        const size_t count = receiveSome(buffer).size();
        if (count == 0)
            throw std::runtime_error("The connection has ended");
        buffer = buffer.subspan(count);
    }
}

std::string Connection::receive(size_t size)
{
    std::string bytes(size, '\0');
    receive(bytes);
    return bytes;
}

size_t Connection::bytesUntilEnd()
{
    std::array<char, 65536> buffer{};
    size_t total = 0;
    while (const size_t count = receiveSome(buffer).size())
        total += count;
    return total;
}

bool Connection::hasInput() const
{
    pollfd readable{socket_.get(), POLLIN, 0};
    // Also true once the peer has closed, since the end of the stream makes a socket readable.
    return ::poll(&readable, 1, 0) > 0;
}

void Connection::reset()
{
    // With a linger time of zero, closing discards unsent data and sends a reset instead of the
    // normal ending.
    setOption(socket_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    socket_ = {};
}

Client::Client(std::uint16_t port) : Connection(port)
{
    if (const std::string greeting = receive(11); greeting != "HELLO ZODO!")
        throw std::runtime_error("Greeted with " + greeting);
}

std::string Client::status()
{
    const std::string field = receive(32);
    // For a field of nothing but spaces the search gives npos, and adding 1 wraps to 0, so the
    // result is empty.
    return field.substr(0, field.find_last_not_of(' ') + 1);
}

std::string Client::ask(std::string_view request)
{
    send(request);
    return status();
}

std::string Client::fetch(std::string_view request)
{
    const std::string answer = ask(request);
    // std::stoul stops at the space: `120 OK` announces a body of 120 bytes.
    return answer.ends_with(" OK") ? receive(std::stoul(answer)) : answer;
}

StringList Client::shares()
{
    constexpr std::string_view start = "<ITEM><PATH>$";
    StringList paths;
    for (const std::string& line : splitLines(fetch("*CAT"))) {
        if (line.starts_with(start))
            paths.push_back(line.substr(start.size(), line.rfind("</ITEM>") - start.size()));
    }
    return paths;
}

std::optional<std::string> Client::play(std::string_view path)
{
    if (ask("OPEN $" + std::string(path)) == "-1 UNABLE TO OPEN")
        return std::nullopt;
    std::string content;
    for (;;) {
        // The offset is what has arrived so far, so short pieces leave no gap. With full pieces,
        // 40000 bytes are read at offsets 0 and 32768, and the empty piece at 40000 ends the loop.
        const std::string piece = fetch("READ," + std::to_string(content.size()) + ",32768");
        if (piece.empty())
            return content;
        content += piece;
    }
}

bool isListening(std::uint16_t port)
{
    // The greeting has to arrive: the kernel completes connections for a listening socket even if
    // its program never accepts them.
    try {
        const Client client(port);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

FileDescriptor occupyPort(std::uint16_t port)
{
    FileDescriptor socket = loopbackSocket(::bind, port, "127.0.0.1");
    // On Linux, SO_REUSEADDR lets two sockets bind the same port as long as neither listens, so
    // binding alone would not keep it taken.
    require(::listen(socket.get(), 1) == 0, "listen");
    return socket;
}
