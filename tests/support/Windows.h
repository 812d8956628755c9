#pragma once

// Runs the whole program in this process while a script plays its user. The script has a thread of
// its own, because the GUI thread sits in one modal loop inside another.

#include "tests/support/Client.h"
#include "tests/support/Desktop.h"
#include "tests/support/Wait.h"

#include <QWidget>

#include <gmock/gmock.h>

#include <functional>
#include <future>

/// Starts the program in `progdir` on a free port, runs `script`, and returns after the shutdown.
void useProgram(const TempFolder& progdir, const std::function<void()>& script);

// All that follows is for scripts.

void postToGuiThread(std::function<void()> task);

/// Runs `query` on the GUI thread and gives its result.
template <typename Query>
auto look(Query query)
{
    const auto task = std::make_shared<std::packaged_task<decltype(query())()>>(query);
    auto result = task->get_future();
    postToGuiThread([task] { (*task)(); });
    return result.get();
}

/// The window that takes input: the topmost dialog, or else the main window. For the GUI thread.
QWidget& frontWindow();

/// A control of the front window. For the GUI thread.
template <typename Control = QWidget>
Control& control(const char* name)
{
    auto* found = qobject_cast<Control*>(frontWindow().findChild<QWidget*>(name));
    if (!found)
        throw std::runtime_error(std::string("The front window has no ") + name);
    return *found;
}

/// Runs `action` on the GUI thread, and returns once it has ended or opened a dialog.
void act(std::function<void()> action);

std::string frontCaption();
void awaitFront(const std::string& caption);

void click(const char* name);
void clickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = {});
void doubleClickRow(const char* list, int row);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Pastes `text` where the focus is.
void paste(const QString& text);

/// Replaces what an edit box or a memo holds by pasting.
void fillIn(const char* name, const QString& text);

/// Types `names` into the file dialog that is opening, and confirms.
void chooseFiles(const std::string& names);

/// Waits for a message box, closes it and gives its text.
std::string dismissBox();

std::string textOf(const char* name);
StringList rowsOf(const char* list);
std::vector<int> selectedRowsOf(const char* list);

/// The controls that Tab visits, beginning with the one that has the focus.
StringList tabOrder();

StringList logLines();
void awaitLogLine(const std::string& line);

/// The port that the first line of the log names.
std::uint16_t listeningPort();

class WindowTest : public testing::Test {
protected:
    Desktop desktop;
    TempFolder progdir;
    TempFolder media;
};
