#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>

/// Holds threads back until it is opened, once and for good. Passing an open gate takes no lock.
class Gate {
public:
    void open();

    /// Returns when the gate is open. Throws EAbort if `stop` comes first.
    void pass(const std::stop_token& stop);

private:
    std::atomic<bool> open_ = false;
    std::mutex mutex_;
    std::condition_variable_any opened_;
};
