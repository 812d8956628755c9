#include "platform/ui/TextControls.h"

#include "platform/ui/QtText.h"

#include <QValidator>

namespace {

/// Calls `drop` with the position and the length of each refused character, from the last to the
/// first, so that it may delete them as it goes.
template <typename Drop>
void forEachRefused(const QString& text, CharacterTest accepts, Drop drop)
{
    for (auto end = static_cast<int>(text.size()); end > 0;) {
        const QChar last = text[end - 1];
        const bool isPair = end > 1 && last.isLowSurrogate() && text[end - 2].isHighSurrogate();
        const int length = isPair ? 2 : 1;
        end -= length;
        if (!accepts(isPair ? QChar::surrogateToUcs4(text[end], last) : last.unicode()))
            drop(end, length);
    }
}

class CharacterFilter final : public QValidator {
public:
    CharacterFilter(CharacterTest accepts, QObject* owner) : QValidator(owner), accepts_(accepts) {}

    State validate(QString& text, int& cursor) const override
    {
        forEachRefused(QString(text), accepts_, [&](int position, int length) {
            text.remove(position, length);
            if (position < cursor)
                cursor -= length;
        });
        return Acceptable;
    }

private:
    CharacterTest accepts_;
};

}  // namespace

void acceptOnly(QLineEdit& edit, CharacterTest accepts)
{
    edit.setValidator(new CharacterFilter(accepts, &edit));
}

void acceptOnly(QPlainTextEdit& memo, CharacterTest accepts)
{
    QObject::connect(&memo, &QPlainTextEdit::textChanged, [&memo, accepts] {
        QTextCursor cursor(memo.document());
        bool editing = false;
        forEachRefused(memo.document()->toRawText(), accepts, [&](int position, int length) {
            // As one step with the paste, or Undo would bring back only what is dropped again.
            if (!std::exchange(editing, true))
                cursor.joinPreviousEditBlock();
            cursor.setPosition(position);
            cursor.setPosition(position + length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        });
        if (editing)
            cursor.endEditBlock();
    });
}

void setEditText(QLineEdit& edit, std::string_view text)
{
    edit.setText(toQString(text));
    edit.setCursorPosition(0);
}

std::string memoText(const QPlainTextEdit& memo)
{
    // toPlainText() would turn no-break spaces into spaces.
    return memo.document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, "\r\n")
        .replace(QChar::LineSeparator, "\r\n")
        .toStdString();
}
