/*
 * Hands errors from worker threads to the GUI thread and holds each worker until its box is
 * closed. report() queues the message under the mutex, rings the doorbell and waits at the gate;
 * the notifier then wakes the GUI thread, where the timer runs showNext(). That takes one report,
 * opens its gate and restarts the timer until the queue is empty.
 */
#include "platform/ui/ErrorQueue.h"

#include "platform/ui/Application.h"
#include "platform/ui/Boxes.h"

#include <QMessageBox>

using namespace std::chrono_literals;

namespace {

/// The boxes are modal, so without a pause a peer could keep the user from ever reaching Stop.
constexpr auto pauseBetweenBoxes = 1000ms;

}  // namespace

ErrorQueue::ErrorQueue()
{
    nextBox_.setSingleShot(true);
    QObject::connect(&nextBox_, &QTimer::timeout, [this] { showNext(); });
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
        reported_.answer();
        // A timer that is already running will reach the new report; restarting it would cut the
        // pause short.
        if (!nextBox_.isActive())
            nextBox_.start(0ms);
    });
}

void ErrorQueue::report(const std::string& message, const std::stop_token& stop)
{
    const auto report = std::make_shared<Report>();
    report->message = message;
    report->stop = stop;
    {
        const std::scoped_lock lock(mutex_);
        if (waiting_.size() >= maxWaiting)
            return;
        waiting_.push_back(report);
    }
    reported_.ring();
    report->closed.pass(stop);
}

void ErrorQueue::showNext()
{
    if (Application::instance().terminated())
        return;
    // A new report can start the timer while a box is still open, so this looks again later.
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        nextBox_.start(pauseBetweenBoxes);
        return;
    }
    if (const auto report = takeNext()) {
        const bool wanted = !report->stop.stop_requested();
        if (wanted)
            showError(report->message);
        report->closed.open();
        nextBox_.start(wanted && Application::hasScreen() ? pauseBetweenBoxes : 0ms);
    }
}

std::shared_ptr<ErrorQueue::Report> ErrorQueue::takeNext()
{
    const std::scoped_lock lock(mutex_);
    if (waiting_.empty())
        return nullptr;
    auto report = std::move(waiting_.front());
    waiting_.pop_front();
    return report;
}
