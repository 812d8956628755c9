// Usage: bare_loop PORT FILE
// The least that a server can do for a READ: one pread and two sends, and no checks at all.

#include "tests/support/Client.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace {

void serve(FileDescriptor socket, const char* path)
{
    const FileDescriptor file(::open(path, O_RDONLY));
    const int on = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::vector<char> piece(1 << 20);
    ::send(socket.get(), "HELLO ZODO!", 11, 0);

    for (std::array<char, 64> request{}; ::recv(socket.get(), request.data(), 63, 0) > 0;
         request = {}) {
        long offset = 0;
        size_t length = 0;
        std::sscanf(request.data(), "READ,%ld,%zu", &offset, &length);
        const ssize_t count = ::pread(file.get(), piece.data(), length, offset);
        std::string status = std::to_string(count) + " OK";
        status.resize(32, ' ');
        ::send(socket.get(), status.data(), status.size(), 0);
        ::send(socket.get(), piece.data(), static_cast<size_t>(count), 0);
    }
}

}  // namespace

int main(int /*argc*/, char** argv)
{
    const FileDescriptor listener = occupyPort(static_cast<std::uint16_t>(std::stoi(argv[1])));
    while (FileDescriptor socket{::accept(listener.get(), nullptr, nullptr)})
        std::thread(serve, std::move(socket), argv[2]).detach();
}
