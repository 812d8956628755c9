/*
 * Runs the program on the calling thread, which becomes the GUI thread, and the script on a second
 * one. Whatever the script does to a widget crosses over through a queue with a single slot, which
 * a socket notifier empties from whichever event loop is running, so tasks also get through while
 * a modal dialog is open. Queries wait for their result, while actions wait only until the event
 * loop has control again. The remaining helpers are built from these two.
 */
#include "tests/support/Windows.h"

#include "app/Program.h"
#include "platform/ui/Application.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTest>

namespace {

/// Carries tasks to the GUI thread. ThreadSanitizer cannot see through Qt's own posted events.
class TaskQueue {
public:
    TaskQueue()
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            posted_.answer();
            if (const auto task = take())
                task();
        });
    }

    /// The script waits for each task to begin, so there is never more than one.
    void post(std::function<void()> task)
    {
        const std::scoped_lock lock(mutex_);
        // Stored before the bell rings, so that the notifier finds it.
        task_ = std::move(task);
        posted_.ring();
    }

private:
    std::function<void()> take()
    {
        // The lock ends with this call, before the task runs. A task that opens a dialog stays on
        // the stack while later ones are posted and taken.
        const std::scoped_lock lock(mutex_);
        return std::exchange(task_, {});
    }

    std::mutex mutex_;
    std::function<void()> task_;
    Doorbell posted_;
    QSocketNotifier notifier_{posted_.descriptor(), QSocketNotifier::Read};
};

// Points to a local of useProgram(), so tasks can be posted only while that runs.
TaskQueue* tasks = nullptr;

// Turns an exception into a test failure. Leaving the script's thread it would end the process,
// and Qt does not support exceptions passing through its event loop.
void failOnException(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

QWidget& mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "Form1")
            return *window;
    }
    throw std::runtime_error("There is no main window");
}

QWidget* focused()
{
    QWidget* widget = frontWindow().focusWidget();
    return widget ? widget : &frontWindow();
}

QPoint middleOfRow(QListWidget& list, int row)
{
    // Scrolled first, since the rectangle depends on the scroll position. The point is relative to
    // the viewport, which is therefore what gets the click.
    list.scrollToItem(list.item(row));
    return {list.viewport()->width() / 2, list.visualItemRect(list.item(row)).center().y()};
}

}  // namespace

void useProgram(const TempFolder& progdir, const std::function<void()>& script)
{
    Application application;
    TaskQueue queue;
    tasks = &queue;
    Program program(progdir.path(), 0);

    // Both flags are read and written on the GUI thread alone, the script's side going through
    // look(), so they need no lock.
    bool shutDown = false;
    bool scriptEnded = false;
    // Declared last, so it is joined before the program and the queue are destroyed.
    const std::jthread user([&] {
        failOnException(script);
        // Repeated, since a failed script may leave boxes open at shutdown too.
        while (!look([&] { return scriptEnded = shutDown; }))
            act([&] { application.terminate(); });
    });
    program.run();
    shutDown = true;
    // The script's thread may still be waiting for a task after run() has returned, so events are
    // processed until it has seen the shutdown.
    while (!scriptEnded)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void postToGuiThread(std::function<void()> task)
{
    tasks->post(std::move(task));
}

QWidget& frontWindow()
{
    QWidget* dialog = QApplication::activeModalWidget();
    return dialog ? *dialog : mainWindow();
}

void act(std::function<void()> action)
{
    // Shared, because std::function needs a copyable target and a promise can only be moved.
    const auto begun = std::make_shared<std::promise<void>>();
    postToGuiThread([begun, action = std::move(action)] {
        begun->set_value();
        failOnException(action);
    });
    // The slot must be empty before the next post, which would otherwise replace this action. The
    // empty query then gets its turn when the action has returned or a dialog that it opened runs
    // its own loop.
    begun->get_future().wait();
    look([] {});
}

std::string frontCaption()
{
    return look([] { return frontWindow().windowTitle().toStdString(); });
}

void awaitFront(const std::string& caption)
{
    waitFor("the window " + caption, [&] {
        return frontCaption() == caption && look([] { return frontWindow().isActiveWindow(); });
    });
}

void click(const char* name)
{
    // Captured by value, here and in the other actions, because act() can return while a dialog
    // keeps the action running.
    act([=] { QTest::mouseClick(&control(name), Qt::LeftButton); });
}

void clickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    act([=] {
        auto& box = control<QListWidget>(list);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, modifiers, middleOfRow(box, row));
    });
}

void doubleClickRow(const char* list, int row)
{
    clickRow(list, row);
    act([=] {
        auto& box = control<QListWidget>(list);
        QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, middleOfRow(box, row));
    });
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    act([=] { QTest::keyClick(focused(), key, modifiers); });
}

void paste(const QString& text)
{
    act([=] { QApplication::clipboard()->setText(text); });
    press(Qt::Key_V, Qt::ControlModifier);
}

void fillIn(const char* name, const QString& text)
{
    act([=] { control(name).setFocus(); });
    // Selects the old text, so that the paste replaces it. Empty text deletes the selection
    // instead.
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press(Qt::Key_Delete);
    else
        paste(text);
}

void chooseFiles(const std::string& names)
{
    awaitFront("Open");
    act([=] { control<QLineEdit>("fileNameEdit").setText(QString::fromStdString(names)); });
    press(Qt::Key_Return);
}

std::string dismissBox()
{
    // Null while the front window is something else, which keeps the wait below going.
    const auto box = [] { return qobject_cast<QMessageBox*>(&frontWindow()); };
    waitFor("a message box", [&] { return look(box) != nullptr; });
    std::string text = look([&] {
        EXPECT_EQ(box()->textFormat(), Qt::PlainText);
        EXPECT_EQ(box()->windowTitle(), Application::title());
        return box()->text().toStdString();
    });
    act([=] { QTest::mouseClick(box()->button(QMessageBox::Ok), Qt::LeftButton); });
    return text;
}

std::string textOf(const char* name)
{
    return look([=] {
        const auto* memo = qobject_cast<QPlainTextEdit*>(&control(name));
        return (memo ? memo->toPlainText() : control<QLineEdit>(name).text()).toStdString();
    });
}

StringList rowsOf(const char* list)
{
    return look([=] {
        const auto& box = control<QListWidget>(list);
        StringList rows;
        for (int row = 0; row < box.count(); ++row)
            rows.push_back(box.item(row)->text().toStdString());
        return rows;
    });
}

std::vector<int> selectedRowsOf(const char* list)
{
    const std::vector<size_t> rows = look([=] { return control<TListBox>(list).selectedRows(); });
    return {rows.begin(), rows.end()};
}

// Tabs until the focus is back where it began: from A in a ring of A, B and C it gives those three
// and leaves the focus on A. It stops at 20 names if the focus never returns.
StringList tabOrder()
{
    const auto focusName = [] {
        // A tab bar goes by the name of its parent.
        const bool isTabBar = focused()->inherits("QTabBar");
        return (isTabBar ? focused()->parent() : focused())->objectName().toStdString();
    };
    StringList names;
    do {
        names.push_back(look(focusName));
        press(Qt::Key_Tab);
    } while (look(focusName) != names.front() && names.size() < 20);
    return names;
}

StringList logLines()
{
    // Read from the main window and not the front one, so it works while a dialog is open.
    return splitLines(look([] {
        return mainWindow().findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString();
    }));
}

void awaitLogLine(const std::string& line)
{
    waitFor("the log line " + line, [&] {
        // Only the last line counts, so a line that another has already followed is not found.
        const StringList lines = logLines();
        return !lines.empty() && lines.back() == line;
    });
}

std::uint16_t listeningPort()
{
    constexpr std::string_view listening = "Listening on port ";
    StringList lines;
    waitFor("the first log line", [&] { return !(lines = logLines()).empty(); });
    // The prefix is skipped by its length: "Listening on port 1400" is cut after 18 characters and
    // gives 1400.
    return static_cast<std::uint16_t>(std::stoi(lines.front().substr(listening.size())));
}
