#pragma once

#include "catalogue/CatalogueFile.h"
#include "platform/os/Published.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ModalForm.h"
#include "ui_Unit3.h"

class Tcatedit;

/// The catalogue window, which also holds the catalogue. Only its Close button saves.
class Tcatalogue final : public ModalForm {
public:
    Tcatalogue(const std::filesystem::path& progdir, Tcatedit& editor);

    void FormCreate();  // loads the catalogue

    // These two are for any thread.
    std::optional<TCatRec> lookupinfo(std::string_view name) const;
    std::shared_ptr<const CatalogueList> snapshot() const { return list_.snapshot(); }

private:
    void Button1Click();  // Close
    void Button3Click();  // New
    void Button4Click();  // Remove
    void Button5Click();  // Edit
    void catlistClick();  // the selection has changed

    void loadxml();
    void savexml();

    /// Refills the list box, and leaves the information panel as it is.
    void showTitles(std::optional<size_t> selected);
    void showInformation(const TCatRec& record);

    Layout<Ui::catalogue> ui_{this};
    Tcatedit& catedit;
    CatalogueFile file_;
    Published<CatalogueList> list_;
};
