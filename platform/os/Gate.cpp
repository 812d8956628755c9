#include "platform/os/Gate.h"

#include "platform/os/Errors.h"

void Gate::open()
{
    const std::scoped_lock lock(mutex_);
    open_ = true;
    opened_.notify_all();
}

void Gate::pass(const std::stop_token& stop)
{
    if (open_)
        return;
    std::unique_lock lock(mutex_);
    if (!opened_.wait(lock, stop, [this] { return open_.load(); }))
        throw EAbort();
}
