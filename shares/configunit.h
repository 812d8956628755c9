#pragma once

#include "platform/ui/Layout.h"
#include "platform/ui/ModalForm.h"
#include "shares/ListEditor.h"
#include "ui_configunit.h"

/// The configuration dialog: the exclusion patterns and the extension list. Every edit applies at
/// once, so OK and Cancel only close it.
class Tconfig final : public ModalForm {
public:
    Tconfig(const std::filesystem::path& progdir, Published<ShareLists>& lists);

    void FormCreate();   // loads both lists
    void FormDestroy();  // saves both lists

private:
    void Button1Click();  // Cancel
    void Button2Click();  // OK
    void Button3Click();  // New, on the page Exclude
    void Button4Click();  // Remove, on the page Exclude
    void Button5Click();  // New, on the page File extensions
    void Button6Click();  // Remove, on the page File extensions

    Layout<Ui::config> ui_{this};
    ListEditor exclusions_;
    ListEditor extensions_;
};
