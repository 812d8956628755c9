#pragma once

#include "platform/os/Doorbell.h"

#include <QApplication>
#include <QSocketNotifier>

#include <filesystem>

/// The application object: the look, the title, the message loop and the ways to end it.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application();
    ~Application() override;

    static Application& instance();

    /// The caption of the boxes and the tip of the tray icon.
    static QString title() { return applicationName(); }

    /// False when there is nobody to show a window to.
    static bool hasScreen();

    /// Dispatches messages until terminate(), and returns at once if that came during start-up.
    /// Afterwards dialogs can be shown again: shutdown may have something to report.
    void run();

    /// Ends every open dialog and the message loop. SIGTERM, SIGINT and SIGHUP do the same.
    void terminate();
    bool terminated() const { return terminated_; }

signals:
    void terminating();

protected:
    bool event(QEvent* event) override;

private:
    Doorbell signalled_;
    QSocketNotifier signalNotifier_{signalled_.descriptor(), QSocketNotifier::Read};
    bool terminated_ = false;
};

/// The file's name up to its first dot, in lower case after the first character.
QString applicationTitle(const std::filesystem::path& executable);
