#pragma once

#include "platform/ui/Layout.h"
#include "platform/ui/ModalForm.h"
#include "ui_Unit2.h"

/// The directory picker. It opens where it was last left.
class TForm2 final : public ModalForm {
public:
    TForm2();

    const std::filesystem::path& directory() const { return ui_.DirectoryListBox1->directory(); }

private:
    void Button1Click();  // OK
    void Button2Click();  // Cancel
    void DriveComboBox1Change();
    void showCurrentDrive();

    Layout<Ui::Form2> ui_{this};
};
