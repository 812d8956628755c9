#pragma once

#include "platform/os/Doorbell.h"
#include "platform/os/Gate.h"

#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <memory>
#include <string>

/// Shows the errors of other threads in the error box, one box at a time.
class ErrorQueue {
public:
    /// Peers decide how many errors there are, and each one that waits holds a thread.
    static constexpr size_t maxWaiting = 16;

    ErrorQueue();

    /// Returns when the user has closed the box, or at once when too many are waiting. If `stop`
    /// comes first, the error is withdrawn and this throws EAbort. Not for the GUI thread.
    void report(const std::string& message, const std::stop_token& stop);

private:
    struct Report {
        std::string message;
        std::stop_token stop;
        Gate closed;
    };

    void showNext();
    std::shared_ptr<Report> takeNext();

    std::mutex mutex_;
    std::deque<std::shared_ptr<Report>> waiting_;
    Doorbell reported_;
    QSocketNotifier notifier_{reported_.descriptor(), QSocketNotifier::Read};
    QTimer nextBox_;
};
