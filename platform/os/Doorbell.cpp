#include "platform/os/Doorbell.h"

#include "platform/os/Errors.h"

#include <sys/eventfd.h>

Doorbell::Doorbell() : event_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (!event_)
        throw ioError(errno);
}

void Doorbell::ring() const
{
    ::eventfd_write(event_.get(), 1);
}

void Doorbell::answer() const
{
    eventfd_t rings = 0;
    ::eventfd_read(event_.get(), &rings);
}
