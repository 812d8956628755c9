#pragma once

#include "catalogue/CatRec.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/OpenDialog.h"
#include "ui_cateditunit.h"

#include <optional>

/// The catalogue editor: the five texts of one record, and a preview of its cover.
class Tcatedit final : public ModalForm {
public:
    Tcatedit();

    /// Shows the editor filled from `record`. Gives what it then holds if the user confirms.
    std::optional<TCatRec> edit(const TCatRec& record);

private:
    void Button1Click();  // browse for the picture
    void Button2Click();  // OK
    void Button3Click();  // Cancel
    void Button4Click();  // browse for the name
    void Edit4Change();   // the picture's path has changed

    Layout<Ui::catedit> ui_{this};
    OpenDialog OpenDialog1{OpenDialog::Selection::Single};
    OpenDialog OpenDialog2{OpenDialog::Selection::Single, "All (*.jpg;*.jpeg)", "*.jpg *.jpeg"};
};
