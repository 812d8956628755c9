#include "app/Unit1.h"

#include "platform/ui/Application.h"

void TForm1::Shell_Build_NOTIFYICONDATA()
{
    constexpr int maxTipLength = 63;
    trayicondata.setIcon(QApplication::windowIcon());
    trayicondata.setToolTip(Application::title().left(maxTipLength));

    // Queued, because restoring deletes the very window that is still handling the mouse press.
    connect(&trayicondata, &QSystemTrayIcon::activated, this, &TForm1::WndProc,
            Qt::QueuedConnection);

    // Qt does not tell us when the tray goes away, and the icon with it.
    connect(&trayWatch_, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            showMinimized();
            Shell_TrayDelete();
        }
    });
}

void TForm1::paintEvent(QPaintEvent* event)
{
    // Activation is no sign that we are back: Qt reports none after a very short absence.
    returningFromTray_ = false;
    QWidget::paintEvent(event);
}

void TForm1::changeEvent(QEvent* event)
{
    // A window manager that starts us minimised does so again when the window comes back, and
    // only then grants the activation.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !returningFromTray_)
        QTimer::singleShot(0, this, &TForm1::Shell_NoShowOnMin);
    QWidget::changeEvent(event);
}

void TForm1::Shell_NoShowOnMin()
{
    // Without a tray, or with a dialog that would block the icon's clicks, there is no way back.
    if (!isMinimized() || !QSystemTrayIcon::isSystemTrayAvailable() ||
        QApplication::activeModalWidget())
        return;
    hide();
    trayicondata.show();
    trayWatch_.start(std::chrono::seconds(1));
}

void TForm1::Shell_Popup_Restore()
{
    returningFromTray_ = true;
    showNormal();
    Shell_TrayDelete();
}

void TForm1::Shell_TrayDelete()
{
    trayWatch_.stop();
    trayicondata.hide();
    QApplication::processEvents();
}

void TForm1::WndProc(QSystemTrayIcon::ActivationReason trayEvent)
{
    // Qt reports a press of the left button as the second kind when it comes soon after another.
    if (trayEvent != QSystemTrayIcon::Trigger && trayEvent != QSystemTrayIcon::DoubleClick)
        return;
    Shell_Popup_Restore();
    raise();
    activateWindow();
}
