#pragma once

#include "app/StatusLog.h"
#include "platform/os/ClientThreadList.h"
#include "platform/os/Gate.h"
#include "platform/os/ServerSocket.h"
#include "platform/ui/ErrorQueue.h"
#include "platform/ui/Layout.h"
#include "platform/ui/OpenDialog.h"
#include "server/ServerHost.h"
#include "shares/ListEditor.h"
#include "ui_Unit1.h"

#include <QSystemTrayIcon>

class TForm2;
class Tconfig;
class Tcatalogue;

/// The windows that the main window opens. They are created after it.
struct Dialogs {
    TForm2& Form2;
    Tconfig& config;
    Tcatalogue& catalogue;
};

/// The main window: the status log, the playlist, the listener and the tray icon.
class TForm1 final : public QWidget, private ServerHost {
public:
    TForm1(const std::filesystem::path& progdir, std::uint16_t port, Published<ShareLists>& lists,
           Dialogs dialogs);

    void FormCreate();   // loads the playlist and starts listening
    void FormDestroy();  // saves the playlist

    /// Lets through the requests that have waited for the other windows to load their files.
    void finishStartUp() { startUp_.open(); }

    void stopListening() { Server2.deactivate(); }

private:
    void Button1Click();       // Listen
    void Button2Click();       // Exit
    void Button3Click();       // Stop
    void Button4Click();       // Config
    void Button5Click();       // Add files
    void Button6Click();       // Remove
    void Button7Click();       // Add Directory
    void Button8Click();       // Catalogue
    void SpeedButton1Click();  // move down
    void SpeedButton2Click();  // move up
    void closeEvent(QCloseEvent* event) override;

    // The listener and what its connections need: Unit1Server.cpp
    TServerSocket::Events listenerEvents();
    void Server2Listen();
    std::unique_ptr<TServerClientThread> Server2GetThread(FileDescriptor connection);
    void Server2ThreadStart(TServerClientThread& thread);
    void Server2ThreadEnd(TServerClientThread& thread);
    void awaitStartUp(const std::stop_token& stop) override;
    void appendLog(std::string_view line) override;
    void genlistfile(const PathSink& sharelist, const std::stop_token& stop) override;
    std::optional<TCatRec> lookupinfo(std::string_view name) override;
    std::optional<std::filesystem::path> offeredFile(std::string_view requested,
                                                     const std::stop_token& stop) override;

    // The tray icon: Unit1Tray.cpp
    void Shell_Build_NOTIFYICONDATA();
    void Shell_NoShowOnMin();
    void Shell_Popup_Restore();
    void Shell_TrayDelete();
    void WndProc(QSystemTrayIcon::ActivationReason trayEvent);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    Layout<Ui::Form1> ui_{this};
    Dialogs dialogs_;
    Published<ShareLists>& lists_;
    ListEditor playlist_;
    OpenDialog OpenDialog1{OpenDialog::Selection::Multiple};
    QSystemTrayIcon trayicondata;
    QTimer trayWatch_;
    bool returningFromTray_ = false;  ///< from the click on the icon until the window is drawn

    StatusLog log_{*ui_.Memo1};
    ErrorQueue clientErrors_;
    Gate startUp_;
    ClientThreadList clientthreads;
    TServerSocket Server2;  // last: its threads use the members above
};
