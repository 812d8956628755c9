#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

/// Only a failing test waits this long, so it is generous enough for a loaded machine.
constexpr std::chrono::seconds patience{30};

/// Returns once `condition` holds. Throws if it never does.
template <typename Condition>
void waitFor(const std::string& what, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Gave up waiting for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
