#pragma once

#include "platform/os/ClientThread.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Listens on a TCP port of every local IPv4 address and gives each connection a client thread.
/// Only so many are served at once; further ones wait in the backlog.
class TServerSocket {
public:
    struct Events {
        /// Called by activate() once the port is listened on.
        std::function<void()> OnListen;
        /// Called on the listening thread for a connection that no idle thread can take.
        std::function<std::unique_ptr<TServerClientThread>(FileDescriptor)> OnGetThread;
        TServerClientThread::Events thread;
    };

    /// With port 0 the first activation takes any free port.
    TServerSocket(std::uint16_t port, Events events) : port_(port), events_(std::move(events)) {}
    ~TServerSocket() { deactivate(); }

    /// Does nothing while active. Throws ESocketError when the port cannot be listened on.
    void activate();

    /// Returns when nothing listens any more and every client thread has ended.
    void deactivate();

    bool Active() const { return listeningThread_.joinable(); }
    std::uint16_t Port() const { return port_; }

private:
    void acceptConnections(const std::stop_token& stop, const FileDescriptor& listener);
    bool full() const;
    void handOver(FileDescriptor connection);
    void joinFinishedThreads();

    std::uint16_t port_;
    const Events events_;
    Doorbell doorbell_;  ///< rung when a client thread turns idle or finishes, and to deactivate

    /// The listening thread has this to itself for as long as it runs.
    std::vector<std::unique_ptr<TServerClientThread>> threads_;
    std::jthread listeningThread_;
};
