#pragma once

#include "platform/os/FileDescriptor.h"
#include "platform/os/Text.h"

#include <cstdint>
#include <optional>
#include <span>

/// A TCP connection on loopback. Whatever does not go as asked throws.
class Connection {
public:
    explicit Connection(std::uint16_t port, const char* host = "127.0.0.1");

    void send(std::string_view bytes);
    void receive(std::span<char> buffer);
    std::string receive(size_t size);

    /// What one read delivers: nothing at the end of the connection.
    std::string_view receiveSome(std::span<char> buffer);

    /// Waits for the server to end the connection, and gives how many bytes came before that.
    size_t bytesUntilEnd();

    /// Whether something has arrived, without waiting for it.
    bool hasInput() const;

    /// Ends the connection abruptly, as a console does when it is switched off and on.
    void reset();

private:
    FileDescriptor socket_;
};

/// A media player that has been greeted.
class Client : public Connection {
public:
    explicit Client(std::uint16_t port);

    /// The next status field, without the spaces that fill it.
    std::string status();
    std::string ask(std::string_view request);

    /// The body of the reply, or its status if that is a failure.
    std::string fetch(std::string_view request);

    /// The paths that *CAT lists.
    StringList shares();

    /// The whole file, or nothing if it does not open.
    std::optional<std::string> play(std::string_view path);
};

bool isListening(std::uint16_t port);

/// Keeps a port taken, as another program would.
FileDescriptor occupyPort(std::uint16_t port);
