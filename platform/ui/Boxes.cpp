#include "platform/ui/Boxes.h"

#include "platform/ui/Application.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextControls.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

namespace {

/// A peer's text could otherwise push the box's button off the screen.
QString withFewLines(QString text)
{
    constexpr int maxBreaks = 10;
    static const QRegularExpression lineBreak(R"(\v)");
    return text.count(lineBreak) > maxBreaks ? text.replace(lineBreak, " ") : text;
}

void showBox(QMessageBox::Icon icon, std::string_view text)
{
    if (!Application::hasScreen() || Application::instance().terminated()) {
        printMessage(text);
        return;
    }
    QMessageBox box(icon, Application::title(), {}, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(withFewLines(toQString(text)));
    showModal(box);
}

/// A line break would split a list's entry in two, and a NUL would cut off its file.
bool fitsListFile(char32_t character)
{
    return character != '\r' && character != '\n' && character != '\0';
}

}  // namespace

void printMessage(std::string_view text)
{
    QString line = QString::fromUtf8(program_invocation_short_name) + ": ";
    for (const QChar character : toQString(text)) {
        if (character.category() == QChar::Other_Control)
            line += QString::asprintf("\\x%02X", character.unicode());
        else
            line += character;
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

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
