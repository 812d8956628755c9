#include "app/StatusLog.h"

#include "platform/os/Text.h"
#include "platform/ui/QtText.h"

using namespace std::chrono_literals;

namespace {

/// After each batch the window has this long for the user, however fast the lines come.
constexpr auto restBetweenBatches = 100ms;

/// A text document would break the line at each of these, behind the back of our count.
QString withoutHiddenBreaks(QString text)
{
    for (const char16_t hidden : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'})
        text.replace(hidden, QChar::ReplacementCharacter);
    return text;
}

}  // namespace

StatusLog::StatusLog(QPlainTextEdit& memo) : memo_(memo)
{
    rest_.setSingleShot(true);
    QObject::connect(&rest_, &QTimer::timeout, [this] { notifier_.setEnabled(true); });
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
        notifier_.setEnabled(false);
        appended_.answer();
        showWaiting();
        rest_.start(restBetweenBatches);
    });
}

void StatusLog::append(std::string_view text)
{
    StringList lines = splitLines(text);
    const std::scoped_lock lock(mutex_);
    if (waiting_.empty())
        appended_.ring();
    for (std::string& line : lines) {
        waiting_.push_back(std::move(line));
        if (waiting_.size() > maxLines)
            waiting_.pop_front();
    }
}

/// The waiting lines, each followed by its line break.
QString StatusLog::takeWaiting()
{
    std::deque<std::string> lines;
    {
        const std::scoped_lock lock(mutex_);
        lines.swap(waiting_);
    }
    std::string text;
    for (const std::string& line : lines)
        text.append(line).push_back('\n');
    return withoutHiddenBreaks(toQString(text));
}

void StatusLog::showWaiting()
{
    QString text = takeWaiting();
    if (text.isEmpty())
        return;

    QTextCursor end(memo_.document());
    end.movePosition(QTextCursor::End);
    const bool afterTypedText = !end.atBlockStart();
    if (afterTypedText)
        text = '\n' + text.chopped(1);

    // A final line break counts as a block of its own.
    memo_.setMaximumBlockCount(afterTypedText ? maxLines : maxLines + 1);
    end.insertText(text);
    memo_.setTextCursor(end);
    memo_.ensureCursorVisible();
}
