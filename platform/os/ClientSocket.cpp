#include "platform/os/ClientSocket.h"

#include "platform/os/Errors.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

void TServerClientWinSocket::setNoDelay()
{
    const int on = 1;
    ::setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string_view TServerClientWinSocket::read(std::span<char> buffer,
                                              std::chrono::milliseconds timeout)
{
    pollfd readable{socket_.get(), POLLIN, 0};
    ssize_t result =
        retryInterrupted([&] { return ::poll(&readable, 1, static_cast<int>(timeout.count())); });
    if (result > 0)
        result = ::recv(socket_.get(), buffer.data(), buffer.size(), 0);
    if (result < 0)
        throw socketReadError(errno);
    return {buffer.data(), static_cast<size_t>(result)};
}

void TServerClientWinSocket::send(std::string_view bytes)
{
    while (!bytes.empty() && connected()) {
        const ssize_t count = retryInterrupted(
            [&] { return ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
        if (count < 0) {
            const int code = errno;
            close();
            throw socketCallError("send", code);
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

void TServerClientWinSocket::close()
{
    if (connected_.exchange(false))
        ::shutdown(socket_.get(), SHUT_RDWR);
}
