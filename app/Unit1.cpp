#include "app/Unit1.h"

#include "catalogue/Unit3.h"
#include "platform/ui/Application.h"
#include "platform/ui/Boxes.h"
#include "shares/Unit2.h"
#include "shares/configunit.h"

TForm1::TForm1(const std::filesystem::path& progdir, std::uint16_t port,
               Published<ShareLists>& lists, Dialogs dialogs)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      dialogs_(dialogs), lists_(lists),
      playlist_(lists, &ShareLists::playlist, *ui_.ListBox1, progdir / "playlist.dat"),
      Server2(port, listenerEvents())
{
    fixAndCentre(*this);
    bindClick(ui_.Button1, this, &TForm1::Button1Click);
    bindClick(ui_.Button2, this, &TForm1::Button2Click);
    bindClick(ui_.Button3, this, &TForm1::Button3Click);
    bindClick(ui_.Button4, this, &TForm1::Button4Click);
    bindClick(ui_.Button5, this, &TForm1::Button5Click);
    bindClick(ui_.Button6, this, &TForm1::Button6Click);
    bindClick(ui_.Button7, this, &TForm1::Button7Click);
    bindClick(ui_.Button8, this, &TForm1::Button8Click);
    bindClick(ui_.SpeedButton1, this, &TForm1::SpeedButton1Click);
    bindClick(ui_.SpeedButton2, this, &TForm1::SpeedButton2Click);
}

void TForm1::FormCreate()
{
    showingErrors([this] { playlist_.load(); });
    Shell_Build_NOTIFYICONDATA();
    try {
        Server2.activate();
    } catch (const ESocketError&) {
        showMessage("Another program or service is already runing on port 1400 (TCP).");
    }
}

void TForm1::FormDestroy()
{
    Server2.deactivate();
    clientthreads.endAll();
    playlist_.save();
}

void TForm1::Button1Click()
{
    Server2.activate();
}

void TForm1::Button2Click()
{
    Application::instance().terminate();
}

void TForm1::Button3Click()
{
    Server2.deactivate();
    log_.append("Server disabled");
}

void TForm1::Button4Click()
{
    dialogs_.config.ShowModal();
}

void TForm1::Button5Click()
{
    StringList added;
    for (const std::filesystem::path& file : OpenDialog1.execute())
        showingErrors([&] { added.push_back(storedPath(file)); });
    playlist_.append(added);
}

void TForm1::Button6Click()
{
    playlist_.removeSelected();
}

void TForm1::Button7Click()
{
    if (dialogs_.Form2.ShowModal() == mrOk)
        playlist_.append({directoryEntry(dialogs_.Form2.directory())});
}

void TForm1::Button8Click()
{
    dialogs_.catalogue.ShowModal();
}

void TForm1::SpeedButton1Click()
{
    playlist_.moveCurrentDown();
}

void TForm1::SpeedButton2Click()
{
    playlist_.moveCurrentUp();
}

void TForm1::closeEvent(QCloseEvent* /*event*/)
{
    Button2Click();
}
