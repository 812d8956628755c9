#include "platform/os/ClientThreadList.h"

void ClientThreadList::add(TServerClientThread& thread)
{
    const std::scoped_lock lock(mutex_);
    threads_.push_back(&thread);
}

void ClientThreadList::remove(TServerClientThread& thread)
{
    const std::scoped_lock lock(mutex_);
    std::erase(threads_, &thread);
    shrunk_.notify_all();
}

void ClientThreadList::endAll()
{
    std::unique_lock lock(mutex_);
    for (TServerClientThread* thread : threads_)
        thread->terminate();
    shrunk_.wait(lock, [this] { return threads_.empty(); });
}
