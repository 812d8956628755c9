#pragma once

#include "platform/os/ClientSocket.h"
#include "platform/os/Doorbell.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

/// Serves one connection at a time on a thread of its own. A protocol supplies serveclient();
/// TServerSocket starts, feeds and joins the thread.
class TServerClientThread {
public:
    /// All of these are called on the client thread.
    struct Events {
        std::function<void(TServerClientThread&)> OnThreadStart;
        std::function<void(TServerClientThread&)> OnThreadEnd;
        /// May wait for the user, but no longer than until the stop is requested.
        std::function<void(const std::string& message, const std::stop_token&)> OnError;
    };

    explicit TServerClientThread(FileDescriptor connection);
    virtual ~TServerClientThread() = default;

    /// With the cache mark, a thread that is not terminated turns idle after its connection
    /// instead of ending. `onFree` rings when the thread has turned idle or is ready to be joined.
    void start(const Events& events, bool cacheMark, const Doorbell& onFree);

    /// Takes `connection` if this thread is idle.
    bool attachIfIdle(FileDescriptor& connection);

    /// Closes the connection and cancels whatever the thread waits for. Safe from any thread.
    void terminate() { termination_.request_stop(); }

    bool idle() const;
    bool finished() const { return finished_; }
    void join() { thread_.join(); }

protected:
    /// Returns when the attached connection is over.
    virtual void serveclient() = 0;

    TServerClientWinSocket& clientSocket() { return *socket_; }
    bool terminated() const { return termination_.stop_requested(); }
    std::stop_token stopToken() const { return termination_.get_token(); }

    /// Has the user told about `error`, unless it only comes of the thread's termination.
    void handleException(const std::exception& error);

private:
    void run(bool cacheMark, const Doorbell& onIdle);
    void serveConnection();
    bool awaitConnection(const Doorbell& onIdle);

    std::optional<TServerClientWinSocket> socket_;
    const Events* events_ = nullptr;
    std::stop_source termination_;
    std::atomic<bool> finished_ = false;

    mutable std::mutex idleMutex_;
    std::condition_variable_any attached_;
    bool idle_ = false;  ///< while set, `socket_` is the listening thread's to fill

    std::thread thread_;
};
