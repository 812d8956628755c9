#include "platform/ui/Boxes.h"

#include "platform/ui/Application.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextControls.h"

#include <QInputDialog>
#include <QMessageBox>

#include <cstdio>

namespace {

/// The text may come from a peer, who must not get to steer the terminal.
void printEscaped(std::string_view text)
{
    QString line = Application::title() + ": ";
    for (const QChar character : toQString(text)) {
        if (character.category() == QChar::Other_Control)
            line += QString::asprintf("\\x%02X", character.unicode());
        else
            line += character;
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

void showBox(QMessageBox::Icon icon, std::string_view text)
{
    if (!Application::hasScreen() || Application::instance().terminated()) {
        printEscaped(text);
        return;
    }
    QMessageBox box(icon, Application::title(), {}, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(toQString(text));
    showModal(box);
}

/// A line break would split a list's entry in two, and a NUL would cut off its file.
bool fitsListFile(char32_t character)
{
    return character != '\r' && character != '\n' && character != '\0';
}

}  // namespace

void showMessage(std::string_view text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showError(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    showBox(QMessageBox::Critical, message);
}

std::string inputBox(const QString& caption, const QString& prompt)
{
    QInputDialog box;
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);

    auto& edit = *box.findChild<QLineEdit*>();
    edit.setMaxLength(255);
    acceptOnly(edit, fitsListFile);

    return showModal(box) == mrOk ? edit.text().toStdString() : std::string();
}
