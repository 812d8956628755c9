#include "platform/os/ClientSocket.h"

#include "platform/os/Errors.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

TServerClientWinSocket::TServerClientWinSocket(FileDescriptor socket) : socket_(std::move(socket))
{
    // A read that blocks in recv() saves a busy client the poll() on every request. But this timer
    // can be an eighth late, so it covers only the first second of a wait.
    const timeval firstWait{1, 0};
    ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &firstWait, sizeof firstWait);
}

void TServerClientWinSocket::setNoDelay()
{
    const int on = 1;
    ::setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string_view TServerClientWinSocket::read(std::span<char> buffer, std::chrono::seconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (int flags = 0;; flags = MSG_DONTWAIT) {
        const ssize_t count = ::recv(socket_.get(), buffer.data(), buffer.size(), flags);
        if (count >= 0)
            return {buffer.data(), static_cast<size_t>(count)};
        if (errno != EAGAIN && errno != EINTR)
            throw socketReadError(errno);

        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return {};
        pollfd readable{socket_.get(), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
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
