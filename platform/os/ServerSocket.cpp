#include "platform/os/ServerSocket.h"

#include "platform/os/Errors.h"

#include <algorithm>
#include <array>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

constexpr int backlog = 5;
constexpr size_t ThreadCacheSize = 10;
constexpr std::chrono::milliseconds shortageBackOff{50};

/// Keeps peers from taking the descriptors and the memory that the windows and the saves need.
constexpr std::ptrdiff_t maxConnections = 128;

/// Listens on `port`, and sets it to the one taken if it was 0.
FileDescriptor listenOn(std::uint16_t& port)
{
    FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener)
        throw ESocketError("Can't create new socket");

    // Without this, connections that have just ended would keep the port taken for a minute.
    const int on = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t size = sizeof address;
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), size) != 0)
        throw socketCallError("bind", errno);
    if (::listen(listener.get(), backlog) != 0)
        throw socketCallError("listen", errno);
    if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    return listener;
}

}  // namespace

void TServerSocket::activate()
{
    if (Active())
        return;
    listeningThread_ =
        std::jthread([this, listener = listenOn(port_)](const std::stop_token& stop) {
            acceptConnections(stop, listener);
        });
    events_.OnListen();
}

void TServerSocket::deactivate()
{
    if (!Active())
        return;

    // Accepting ends first, or a connection could slip in behind the sweep below.
    listeningThread_.request_stop();
    doorbell_.ring();
    listeningThread_.join();

    for (const auto& thread : threads_)
        thread->terminate();
    for (const auto& thread : threads_)
        thread->join();
    threads_.clear();
}

void TServerSocket::acceptConnections(const std::stop_token& stop, const FileDescriptor& listener)
{
    std::array<pollfd, 2> awaited{
        {{doorbell_.descriptor(), POLLIN, 0}, {listener.get(), POLLIN, 0}}};
    while (!stop.stop_requested()) {
        // While there is no room only the doorbell counts, and connections wait in the backlog.
        ::poll(awaited.data(), full() ? 1 : awaited.size(), -1);
        doorbell_.answer();
        joinFinishedThreads();
        if (full())
            continue;

        if (FileDescriptor connection{::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC)})
            handOver(std::move(connection));
        else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
            std::this_thread::sleep_for(shortageBackOff);  // the connection waits in the backlog
    }
}

bool TServerSocket::full() const
{
    const auto holdsConnection = [](const auto& thread) { return !thread->idle(); };
    return std::ranges::count_if(threads_, holdsConnection) >= maxConnections;
}

void TServerSocket::handOver(FileDescriptor connection)
{
    for (const auto& thread : threads_) {
        if (thread->attachIfIdle(connection))
            return;
    }
    try {
        threads_.reserve(threads_.size() + 1);  // nothing may fail once the thread runs
        auto thread = events_.OnGetThread(std::move(connection));
        thread->start(events_.thread, threads_.size() < ThreadCacheSize, doorbell_);
        threads_.push_back(std::move(thread));
    } catch (const std::exception&) {
        // No thread to be had: the connection has been closed, and the next may fare better.
    }
}

void TServerSocket::joinFinishedThreads()
{
    std::erase_if(threads_, [](const auto& thread) {
        if (!thread->finished())
            return false;
        thread->join();
        return true;
    });
}
