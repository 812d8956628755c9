#pragma once

#include <QDialog>

/// How a modal show ended.
enum ModalResult {
    mrOk = QDialog::Accepted,
    mrAborted = 2,  ///< by the close box, or by the application's termination
    mrCancel = 99,
};

/// Shows `dialog` over the window in use and returns its result once it has ended.
int showModal(QDialog& dialog);

/// Whether `window` is shown, with no modal dialog over it.
bool takesInput(const QWidget& window);

/// Fixes `window` at its present size and centres it on the screen.
void fixAndCentre(QWidget& window);

/// A window that is only ever shown modally. Enter and Escape press none of its buttons.
class ModalForm : public QDialog {
public:
    enum class CloseBox { Present, Absent };

    int ShowModal();

    /// Qt sends the window manager's close here, whether or not there is a close box.
    void reject() override;

protected:
    explicit ModalForm(CloseBox closeBox);

    void keyPressEvent(QKeyEvent* event) override;

private:
    CloseBox closeBox_;
};
