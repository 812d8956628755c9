#pragma once

#include "tests/support/Process.h"

/// A screen of its own with a window manager. This process and its children use it from now on.
class Desktop {
public:
    /// `windowRules` goes into the `applications` element of openbox's configuration.
    explicit Desktop(const std::string& windowRules = "");

    void startTray();
    void endTray() { tray_.reset(); }

private:
    TempFolder home_;
    Process screen_;
    std::optional<Process> windowManager_;
    std::optional<Process> tray_;
};

/// Has Qt run without a screen, in this process and its children.
void useNoScreen();

// What a user sees and does on the desktop. Windows are known by their X ids.

constexpr auto mainCaption = "Windows Quillon v1.52";

struct Point {
    int x;
    int y;
};

/// The middles of the main window's buttons.
namespace mainButton {
constexpr Point listen{493, 20};
constexpr Point stop{493, 52};
constexpr Point config{493, 132};
constexpr Point exit{493, 380};
}  // namespace mainButton

/// Empty when no window with that caption is on the screen.
std::string visibleWindow(const std::string& caption);

/// Waits until a window with that caption is the active one.
std::string awaitWindow(const std::string& caption);

/// Empty when the tray holds no icon.
std::string trayIcon();

void clickAt(const std::string& window, Point point, int button = 1);
void pressKey(const std::string& key);

/// Has the window manager close the active window, as its close box does.
void closeActiveWindow();
