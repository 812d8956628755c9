#include "platform/os/ClientThread.h"

#include "platform/os/Errors.h"

TServerClientThread::TServerClientThread(FileDescriptor connection)
    : socket_(std::in_place, std::move(connection))
{
}

void TServerClientThread::start(const Events& events, bool cacheMark, const Doorbell& onFree)
{
    events_ = &events;
    thread_ = std::thread([this, cacheMark, &onFree] {
        // On Linux this raises the calling thread alone. Most users may not, which is no error.
        std::ignore = ::nice(-1);
        run(cacheMark, onFree);
        finished_ = true;
        onFree.ring();
    });
}

bool TServerClientThread::attachIfIdle(FileDescriptor& connection)
{
    const std::scoped_lock lock(idleMutex_);
    if (!idle_ || terminated())
        return false;
    socket_.emplace(std::move(connection));
    idle_ = false;
    attached_.notify_one();
    return true;
}

bool TServerClientThread::idle() const
{
    const std::scoped_lock lock(idleMutex_);
    return idle_;
}

void TServerClientThread::handleException(const std::exception& error)
{
    if (terminated())
        return;
    try {
        events_->OnError(errorText(error), stopToken());
    } catch (const std::exception&) {
        // Terminated while waiting, or too short of memory even to say so.
    }
}

void TServerClientThread::run(bool cacheMark, const Doorbell& onIdle)
{
    try {
        events_->OnThreadStart(*this);
        do {
            serveConnection();
        } while (cacheMark && awaitConnection(onIdle));
    } catch (const std::exception& error) {
        handleException(error);
    }
    events_->OnThreadEnd(*this);
}

void TServerClientThread::serveConnection()
{
    const std::stop_callback wake(stopToken(), [this] { socket_->close(); });
    if (!terminated())
        serveclient();
}

bool TServerClientThread::awaitConnection(const Doorbell& onIdle)
{
    std::unique_lock lock(idleMutex_);
    socket_.reset();
    idle_ = true;
    onIdle.ring();
    return attached_.wait(lock, stopToken(), [this] { return !idle_; });
}
