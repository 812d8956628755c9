#pragma once

#include "platform/os/Doorbell.h"

#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <mutex>
#include <string>

/// Appends lines to a memo. Peers decide how many there are, so only the last ones are kept, and
/// they are shown in batches.
class StatusLog {
public:
    static constexpr int maxLines = 2000;

    explicit StatusLog(QPlainTextEdit& memo);

    /// For any thread; it never waits for the GUI thread.
    void append(std::string_view text);

private:
    QString takeWaiting();
    void showWaiting();

    QPlainTextEdit& memo_;
    std::mutex mutex_;
    std::deque<std::string> waiting_;
    Doorbell appended_;
    QSocketNotifier notifier_{appended_.descriptor(), QSocketNotifier::Read};
    QTimer rest_;
};
