#pragma once

#include "tests/support/Files.h"

#include <optional>
#include <sys/types.h>

/// A child process, ended with this object if it is still running.
class Process {
public:
    /// Its standard output and standard error are kept for output().
    explicit Process(const StringList& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t id() const { return id_; }
    void signal(int number) const;
    std::string output() const { return scratch_.read("output"); }

    /// Waits for the end and gives the exit status, or 128 plus the signal that killed it.
    int wait();

    /// How many `task`s or `fd`s it has.
    size_t count(std::string_view what) const;

    /// The most memory that it has held so far.
    double peakMebibytes() const;

    /// Whether all its threads are waiting at this moment, which one that spins never is.
    bool asleep() const;

private:
    TempFolder scratch_;
    pid_t id_;
    std::optional<int> status_;
};

/// Runs `command` to its end and gives what it printed.
std::string outputOf(const StringList& command);
