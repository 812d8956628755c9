#pragma once

#include "platform/os/FileDescriptor.h"

/// Wakes a thread that polls descriptor(), which stays readable from ring() until answer().
class Doorbell {
public:
    Doorbell();

    /// Safe from any thread and from a signal handler.
    void ring() const;
    void answer() const;
    int descriptor() const { return event_.get(); }

private:
    FileDescriptor event_;
};
