#include "catalogue/cateditunit.h"

#include "catalogue/CatalogueFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Picture.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextControls.h"

Tcatedit::Tcatedit() : ModalForm(CloseBox::Absent)
{
    for (QLineEdit* field : {ui_.Edit1, ui_.Edit2, ui_.Edit3, ui_.Edit4})
        acceptOnly(*field, isXmlCharacter);
    acceptOnly(*ui_.memo1, isXmlCharacter);

    bindClick(ui_.Button1, this, &Tcatedit::Button1Click);
    bindClick(ui_.Button2, this, &Tcatedit::Button2Click);
    bindClick(ui_.Button3, this, &Tcatedit::Button3Click);
    bindClick(ui_.Button4, this, &Tcatedit::Button4Click);
    bindEvent(ui_.Edit4, &QLineEdit::textChanged, this, &Tcatedit::Edit4Change);
}

std::optional<TCatRec> Tcatedit::edit(const TCatRec& record)
{
    setEditText(*ui_.Edit1, record.share);
    setEditText(*ui_.Edit2, record.title);
    setEditText(*ui_.Edit3, record.artists);
    setEditText(*ui_.Edit4, record.picture);
    ui_.memo1->setPlainText(toQString(record.summary));
    ui_.Edit1->setFocus();

    if (ShowModal() != mrOk)
        return std::nullopt;
    return TCatRec{.share = ui_.Edit1->text().toStdString(),
                   .title = ui_.Edit2->text().toStdString(),
                   .artists = ui_.Edit3->text().toStdString(),
                   .summary = memoText(*ui_.memo1),
                   .picture = ui_.Edit4->text().toStdString()};
}

void Tcatedit::Button1Click()
{
    if (const auto chosen = OpenDialog2.execute(); !chosen.empty())
        setEditText(*ui_.Edit4, storedPath(chosen.front()));
}

void Tcatedit::Button2Click()
{
    done(mrOk);
}

void Tcatedit::Button3Click()
{
    done(mrCancel);
}

void Tcatedit::Button4Click()
{
    if (const auto chosen = OpenDialog1.execute(); !chosen.empty())
        setEditText(*ui_.Edit1, lookupName(chosen.front().native()));
}

void Tcatedit::Edit4Change()
{
    showPicture(*ui_.Image1, ui_.Edit4->text().toStdString());
}
