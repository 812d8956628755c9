#include "shares/Unit2.h"

#include "platform/ui/Boxes.h"

TForm2::TForm2() : ModalForm(CloseBox::Absent)
{
    bindClick(ui_.Button1, this, &TForm2::Button1Click);
    bindClick(ui_.Button2, this, &TForm2::Button2Click);
    bindEvent(ui_.DriveComboBox1, &QComboBox::activated, this, &TForm2::DriveComboBox1Change);

    // Volumes are mounted inside one another, so opening a folder can change the drive as well.
    bindEvent(ui_.DirectoryListBox1, &TDirectoryListBox::directoryChanged, this,
              &TForm2::showCurrentDrive);
    showCurrentDrive();
}

void TForm2::Button1Click()
{
    done(mrOk);
}

void TForm2::Button2Click()
{
    done(mrCancel);
}

void TForm2::DriveComboBox1Change()
{
    ui_.DirectoryListBox1->setDrive(ui_.DriveComboBox1->drive());
    showCurrentDrive();  // the list has stayed where it was if that drive cannot be read
}

void TForm2::showCurrentDrive()
{
    ui_.DriveComboBox1->showDriveOf(directory());
}
