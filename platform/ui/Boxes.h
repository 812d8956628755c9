#pragma once

#include "platform/os/Errors.h"
#include "platform/ui/ModalForm.h"

#include <QAbstractButton>

#include <string>
#include <string_view>

// The boxes are modal and show plain text. Where nobody could read one, because there is no screen
// or the application is being terminated, its text goes to standard error instead.

void showMessage(std::string_view text);

/// The error box. It ends the message with a full stop where one is missing.
void showError(std::string message);

/// Writes a line to standard error. Control characters are escaped: they may come from a peer.
void printMessage(std::string_view text);

/// Asks for one line of up to 255 characters, which is empty unless the user confirms it.
std::string inputBox(const QString& caption, const QString& prompt);

/// Runs an event handler, and shows in the error box whatever escapes it.
template <typename Handler>
void showingErrors(Handler handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showError(errorText(error));
    }
}

/// Connects a signal to a form's handler. No exception may unwind through Qt.
template <typename Sender, typename Signal, typename Form>
void bindEvent(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    QObject::connect(sender, signal, form, [=] { showingErrors([=] { (form->*handler)(); }); });
}

template <typename Form>
void bindClick(QAbstractButton* button, Form* form, void (Form::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, form, [=] {
        // An access key clicks its button 100 ms late, by when a dialog may cover the form.
        if (takesInput(*form))
            showingErrors([=] { (form->*handler)(); });
    });
}
