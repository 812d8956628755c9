#pragma once

#include "platform/os/ClientThread.h"

#include <vector>

/// The live client threads in the order in which they started. It owns none of them, and any
/// thread may use it.
class ClientThreadList {
public:
    void add(TServerClientThread& thread);
    void remove(TServerClientThread& thread);

    /// Terminates every listed thread and waits until all have been removed.
    void endAll();

private:
    std::mutex mutex_;
    std::condition_variable shrunk_;
    std::vector<TServerClientThread*> threads_;
};
