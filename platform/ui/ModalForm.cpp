/*
 * Shows dialogs modally and ends them when the application terminates. ShowModal() fixes the
 * form's size and position, then showModal() ties the dialog to the window in use and blocks until
 * it is done. The result is mrAborted if termination comes before or during the show.
 */
#include "platform/ui/ModalForm.h"

#include "platform/ui/Application.h"

#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

QWidget* windowInUse()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

}  // namespace

int showModal(QDialog& dialog)
{
    Application& application = Application::instance();
    if (application.terminated())
        return mrAborted;

    // The dialogs have no parent widgets, so the window manager has to be told what to keep below.
    if (const QWidget* owner = windowInUse()) {
        // winId() creates the native window; until then windowHandle() is null.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }

    // The connection ends with this object, so none is left over when the same dialog is shown
    // again.
    const QObject thisShow;
    QObject::connect(&application, &Application::terminating, &thisShow,
                     [&dialog] { dialog.done(mrAborted); });
    return dialog.exec();
}

bool takesInput(const QWidget& window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return window.isVisible() && (!modal || modal == &window);
}

void fixAndCentre(QWidget& window)
{
    window.setFixedSize(window.size());
    // On a free area of 1920 by 1080 at the origin, a 400 by 300 window moves to (959 - 199, 539 -
    // 149), which is (760, 390).
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
}

ModalForm::ModalForm(CloseBox closeBox) : closeBox_(closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Present)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

int ModalForm::ShowModal()
{
    fixAndCentre(*this);
    return showModal(*this);
}

void ModalForm::reject()
{
    // Without a close box the request is dropped and the form stays open.
    if (closeBox_ == CloseBox::Present)
        done(mrAborted);
}

void ModalForm::keyPressEvent(QKeyEvent* event)
{
    event->ignore();  // QDialog would take Escape for a close and Enter for a default button
}
