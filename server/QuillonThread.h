#pragma once

#include "platform/os/ByteFile.h"
#include "platform/os/ClientThread.h"
#include "server/ServerHost.h"

/// Speaks the protocol with one client: a greeting, then one reply for each request.
class TQuillonThread final : public TServerClientThread {
public:
    TQuillonThread(FileDescriptor connection, ServerHost& host)
        : TServerClientThread(std::move(connection)), host_(host)
    {
    }

    /// Sends the whole reply to one request. If it throws, either nothing has been sent or the
    /// connection has been closed.
    void handlecommand(std::string_view request);

private:
    // The connection: QuillonThread.cpp
    void serveclient() override;
    std::string_view receive(std::span<char> buffer);
    void serveRequest(std::string_view received);

    // The commands: Commands.cpp. Each gets the whole request in the client's own spelling.
    void listShares(std::string_view request);
    void openFile(std::string_view request);
    void closeFile(std::string_view request);
    void tellPosition(std::string_view request);
    void acknowledge(std::string_view request);
    void describeMovie(std::string_view request);
    void readPiece(std::string_view request);

    std::optional<std::int32_t> openOffered(std::string_view path);
    void sendPiece(std::int64_t length);
    bool fileisopen() const { return mediafile.has_value(); }

    ServerHost& host_;
    std::optional<ByteFile> mediafile;
};
