#pragma once

#include "platform/os/FileDescriptor.h"

#include <atomic>
#include <chrono>
#include <span>
#include <string_view>

/// The server's end of one connection. Only close() may be called from another thread than the
/// one that serves the connection.
class TServerClientWinSocket {
public:
    explicit TServerClientWinSocket(FileDescriptor socket);

    /// True until close(), whatever the peer has done.
    bool connected() const { return connected_; }

    /// Lets short replies leave at once. A refusal is ignored.
    void setNoDelay();

    /// The bytes that one read delivers: none after `timeout` (a few seconds) of silence or at the
    /// end of the connection. Throws ESocketError.
    std::string_view read(std::span<char> buffer, std::chrono::seconds timeout);

    /// Sends every byte, or nothing when no longer connected. A failure closes the connection and
    /// throws ESocketError.
    void send(std::string_view bytes);

    /// Ends the connection and any read or send in progress. The descriptor is released only with
    /// this object, so its number cannot be reused under a thread that still holds it.
    void close();

private:
    FileDescriptor socket_;
    std::atomic<bool> connected_ = true;
};
