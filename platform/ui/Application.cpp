#include "platform/ui/Application.h"

#include "platform/os/Paths.h"
#include "platform/ui/QtText.h"

#include <QAccessible>
#include <QDrag>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QWidget>

#include <array>
#include <atomic>
#include <csignal>

namespace {

// The program takes no arguments, so Qt gets none to act on.
int argumentCount = 1;
std::array<char*, 2> noArguments{program_invocation_name, nullptr};

std::atomic<const Doorbell*> signalDoorbell = nullptr;

void ringSignalDoorbell(int /*signal*/)
{
    if (const Doorbell* doorbell = signalDoorbell)
        doorbell->ring();
}

void handleSignals(const Doorbell& doorbell)
{
    signalDoorbell = &doorbell;
    for (const int ending : {SIGTERM, SIGINT, SIGHUP})
        std::signal(ending, ringSignalDoorbell);
    // Both would kill the process for what is only a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

/// The layouts are fixed to the pixel, and this style and font are what fits them.
void setLook()
{
    QApplication::setStyle("Windows");
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans"});
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(":/forms/icon.xpm"));
}

}  // namespace

Application::Application() : QApplication(argumentCount, noArguments.data())
{
    setApplicationName(applicationTitle(executablePath()));
    setQuitOnLastWindowClosed(false);
    setLook();

    connect(&signalNotifier_, &QSocketNotifier::activated, this, [this] {
        signalled_.answer();
        terminate();
    });
    handleSignals(signalled_);
}

Application::~Application()
{
    signalDoorbell = nullptr;
}

Application& Application::instance()
{
    return *qobject_cast<Application*>(QCoreApplication::instance());
}

bool Application::hasScreen()
{
    return platformName() != "offscreen";
}

void Application::run()
{
    // Not exec(): quit() is vetoed by a dialog that cannot be closed, and after exit() every box
    // returns at once. Telling screen readers about us is the one other thing that exec() does.
    QAccessible::setRootObject(this);
    QEventLoop loop;
    connect(this, &Application::terminating, &loop, &QEventLoop::quit);
    if (!terminated_)
        loop.exec();
    terminated_ = false;
}

void Application::terminate()
{
    terminated_ = true;
    // A drag and a context menu each run a loop of their own, which would outlast their dialog.
    QDrag::cancel();
    while (QWidget* popup = activePopupWidget()) {
        if (!popup->close())
            break;
    }
    emit terminating();
}

bool Application::event(QEvent* event)
{
    if (event->type() != QEvent::Quit)
        return QApplication::event(event);
    terminate();  // the desktop session is ending
    return true;
}

QString applicationTitle(const std::filesystem::path& executable)
{
    const QString name = toQString(executable.filename().native()).section('.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}
