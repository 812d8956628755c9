/*
 * Runs a private X server with a window manager and, on request, a tray, and drives windows on it
 * through command-line tools. The constructor works in a fixed order: the server must report its
 * display number before DISPLAY is set, and the environment and configuration must be ready before
 * openbox starts and inherits them. The free functions find windows by caption and send input,
 * relying on that same environment.
 */
#include "tests/support/Desktop.h"

#include "tests/support/Wait.h"

#include <cstdlib>

namespace {

/// The first line that is a number; xdotool and Xvfb print their complaints on other lines.
std::string firstNumber(const std::string& output)
{
    // Cuts off an unfinished last line, since output may be read while it is being written: a `9`
    // might be the start of `99`.
    for (const std::string& line : splitLines(output.substr(0, output.rfind('\n') + 1))) {
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            return line;
    }
    return {};
}

}  // namespace

Desktop::Desktop(const std::string& windowRules)
    : screen_({"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24"})
{
    waitFor("Xvfb", [&] { return !firstNumber(screen_.output()).empty(); });
    ::setenv("DISPLAY", (":" + firstNumber(screen_.output())).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    // Nothing of the developer's own desktop may be read, changed or shown on.
    std::filesystem::permissions(home_.path(), std::filesystem::perms::owner_all);
    ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home_.path().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::unsetenv("SESSION_MANAGER");

    // Has to be in place before openbox starts and reads it. The A-F4 binding is what
    // closeActiveWindow() depends on.
    home_.write("openbox/rc.xml",
                "<openbox_config xmlns='http://openbox.org/3.4/rc'>"
                "<theme><animateIconify>no</animateIconify></theme>"
                "<keyboard><keybind key='A-F4'><action name='Close'/></keybind></keyboard>"
                "<applications>" +
                    windowRules + "</applications></openbox_config>");
    const std::filesystem::path ready = home_ / "ready";
    // openbox runs the startup command once it is up, so the file it touches serves as the ready
    // signal.
    windowManager_.emplace(StringList{"openbox", "--startup", "touch " + ready.native()});
    waitFor("openbox", [&] { return exists(ready); });
}

void Desktop::startTray()
{
    tray_.emplace(StringList{"trayer"});
    waitFor("trayer", [] { return !visibleWindow("panel").empty(); });
}

void useNoScreen()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

std::string visibleWindow(const std::string& caption)
{
    // xdotool takes the caption as a regular expression. The anchors keep longer captions from
    // matching, but special characters within it keep their meaning.
    return firstNumber(
        outputOf({"xdotool", "search", "--onlyvisible", "--name", "^" + caption + "$"}));
}

std::string awaitWindow(const std::string& caption)
{
    std::string window;
    waitFor("the window " + caption, [&] {
        window = visibleWindow(caption);
        // Being visible is not enough, because key presses go to the active window.
        return !window.empty() && window == firstNumber(outputOf({"xdotool", "getactivewindow"}));
    });
    return window;
}

std::string trayIcon()
{
    const std::string panel = visibleWindow("panel");
    if (panel.empty())
        return {};
    for (const std::string& line : splitLines(outputOf({"xwininfo", "-id", panel, "-tree"}))) {
        // A tree line starts like `0x1c00007 "wquillon"`, so the id runs from `0x` to the space
        // before the quoted name.
        if (const size_t end = line.find(" \"wquillon\""); end != std::string::npos) {
            std::string icon = line.substr(line.find("0x"), end - line.find("0x"));
            // The icon's window can exist in the panel before it is mapped, when it could not be
            // clicked yet.
            if (outputOf({"xwininfo", "-id", icon}).find("IsViewable") != std::string::npos)
                return icon;
        }
    }
    return {};
}

void clickAt(const std::string& window, Point point, int button)
{
    // With --window, the coordinates count from the window's top left corner, so its place on the
    // screen does not matter.
    outputOf({"xdotool", "mousemove", "--window", window, std::to_string(point.x),
              std::to_string(point.y), "click", "--delay", "0", std::to_string(button)});
}

void pressKey(const std::string& key)
{
    outputOf({"xdotool", "key", key});
}

void closeActiveWindow()
{
    pressKey("alt+F4");
}
