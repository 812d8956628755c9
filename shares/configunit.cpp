/*
 * Wires a dialog's buttons to two list editors, each tied to one list of the shared ShareLists and
 * to a file of its own in progdir. FormCreate loads both lists and FormDestroy saves them, while
 * the button handlers in between add an entry, remove the selection or close the dialog.
 */
#include "shares/configunit.h"

#include "platform/ui/Boxes.h"

namespace {

void askForEntry(ListEditor& list, const QString& caption, const QString& prompt)
{
    if (const std::string entry = inputBox(caption, prompt); !entry.empty())
        list.append({entry});
}

}  // namespace

// The editors take widgets out of ui_, so the class has to declare ui_ before them.
Tconfig::Tconfig(const std::filesystem::path& progdir, Published<ShareLists>& lists)
    : ModalForm(CloseBox::Present),
      exclusions_(lists, &ShareLists::exclusions, *ui_.excludelist, progdir / "exclude.dat"),
      extensions_(lists, &ShareLists::extensions, *ui_.extlist, progdir / "ext.dat")
{
    bindClick(ui_.Button1, this, &Tconfig::Button1Click);
    bindClick(ui_.Button2, this, &Tconfig::Button2Click);
    bindClick(ui_.Button3, this, &Tconfig::Button3Click);
    bindClick(ui_.Button4, this, &Tconfig::Button4Click);
    bindClick(ui_.Button5, this, &Tconfig::Button5Click);
    bindClick(ui_.Button6, this, &Tconfig::Button6Click);
}

void Tconfig::FormCreate()
{
    // Each load is wrapped by itself, so a failure with exclude.dat does not keep ext.dat from
    // being read.
    showingErrors([this] { exclusions_.load(); });
    showingErrors([this] { extensions_.load(); });
}

void Tconfig::FormDestroy()
{
    // Both are tried, and only the first failure is shown: a second mostly has the same cause.
    std::exception_ptr firstFailure;
    for (ListEditor* list : {&exclusions_, &extensions_}) {
        try {
            list->save();
        } catch (const std::exception&) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // The pointer is null when both saves went well, and a null one must not be rethrown.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void Tconfig::Button1Click()
{
    done(mrCancel);
}

void Tconfig::Button2Click()
{
    done(mrOk);
}

void Tconfig::Button3Click()
{
    askForEntry(exclusions_, "New exclude", "Match string (not case sensitive):");
}

void Tconfig::Button4Click()
{
    exclusions_.removeSelected();
}

void Tconfig::Button5Click()
{
    askForEntry(extensions_, "New file extension", "Extension:");
}

void Tconfig::Button6Click()
{
    extensions_.removeSelected();
}
