#include "catalogue/Unit3.h"

#include "catalogue/cateditunit.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Picture.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextControls.h"

Tcatalogue::Tcatalogue(const std::filesystem::path& progdir, Tcatedit& editor)
    : ModalForm(CloseBox::Absent), catedit(editor), file_(progdir / "catalogue.xml")
{
    bindClick(ui_.Button1, this, &Tcatalogue::Button1Click);
    bindClick(ui_.Button3, this, &Tcatalogue::Button3Click);
    bindClick(ui_.Button4, this, &Tcatalogue::Button4Click);
    bindClick(ui_.Button5, this, &Tcatalogue::Button5Click);
    bindEvent(ui_.catlist, &QListWidget::itemSelectionChanged, this, &Tcatalogue::catlistClick);
}

void Tcatalogue::FormCreate()
{
    loadxml();
}

std::optional<TCatRec> Tcatalogue::lookupinfo(std::string_view name) const
{
    return snapshot()->lookup(name);
}

void Tcatalogue::Button1Click()
{
    showingErrors([this] { savexml(); });
    done(mrCancel);
}

void Tcatalogue::Button3Click()
{
    const std::optional<TCatRec> record = catedit.edit({});
    if (!record)
        return;
    std::optional<size_t> selected = ui_.catlist->selectedRow();
    list_.edit([&](CatalogueList& list) {
        const size_t added = list.add(*record);
        if (selected && added <= *selected)
            ++*selected;
    });
    showTitles(selected);
}

void Tcatalogue::Button4Click()
{
    const std::optional<size_t> selected = ui_.catlist->selectedRow();
    if (!selected)
        return;
    list_.edit([&](CatalogueList& list) { list.remove(*selected); });
    showTitles(std::nullopt);
    showInformation({});
}

void Tcatalogue::Button5Click()
{
    std::optional<size_t> selected = ui_.catlist->selectedRow();
    if (!selected)
        return;
    const std::optional<TCatRec> record = catedit.edit(snapshot()->records()[*selected]);
    if (!record)
        return;
    list_.edit([&](CatalogueList& list) { selected = list.replace(*selected, *record); });
    showTitles(selected);
    catlistClick();
}

void Tcatalogue::catlistClick()
{
    if (const std::optional<size_t> selected = ui_.catlist->selectedRow())
        showInformation(snapshot()->records()[*selected]);
}

void Tcatalogue::loadxml()
{
    list_.edit([this](CatalogueList& list) { list = file_.load(); });
    showTitles(std::nullopt);
}

void Tcatalogue::savexml()
{
    file_.save(*snapshot());
}

void Tcatalogue::showTitles(std::optional<size_t> selected)
{
    const auto list = snapshot();
    StringList titles;
    for (const TCatRec& record : list->records())
        titles.push_back(record.title);

    const QSignalBlocker noClick(ui_.catlist);
    ui_.catlist->showEntries(titles);
    if (selected)
        ui_.catlist->selectRow(*selected);
    else
        ui_.catlist->clearSelection();
}

void Tcatalogue::showInformation(const TCatRec& record)
{
    setEditText(*ui_.Edit1, record.share);
    setEditText(*ui_.Edit2, record.title);
    setEditText(*ui_.Edit3, record.artists);
    ui_.memo1->setPlainText(toQString(record.summary));
    showPicture(*ui_.Image1, record.picture);
}
