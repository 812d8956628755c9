#include "platform/ui/OpenDialog.h"

#include "platform/os/Paths.h"
#include "platform/ui/ModalForm.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>

namespace {

class FileChooser final : public QFileDialog {
public:
    FileChooser() { setOptions(DontUseNativeDialog | ReadOnly | HideNameFilterDetails); }

    /// The mode ExistingFiles would refuse a typed name, so the views are changed instead.
    void allowSeveralFiles()
    {
        for (const char* name : {"listView", "treeView"}) {
            findChild<QAbstractItemView*>(name)->setSelectionMode(
                QAbstractItemView::ExtendedSelection);
        }
    }

protected:
    void accept() override
    {
        // QFileDialog would open a folder that is selected among the files.
        if (selectedFiles().size() > 1)
            return done(Accepted);

        // A full path may be typed the way our windows show it.
        auto& typed = *findChild<QLineEdit*>("fileNameEdit");
        if (typed.text().startsWith(storedSeparator) &&
            !QFileInfo::exists(selectedFiles().value(0)))
            typed.setText(typed.text().replace(storedSeparator, '/'));
        QFileDialog::accept();
    }
};

}  // namespace

std::vector<std::filesystem::path> OpenDialog::execute()
{
    FileChooser chooser;
    chooser.setNameFilter(filter_);
    if (!lastDirectory_.isEmpty())
        chooser.setDirectory(lastDirectory_);
    if (selection_ == Selection::Multiple)
        chooser.allowSeveralFiles();
    if (showModal(chooser) != mrOk)
        return {};

    std::vector<std::filesystem::path> files;
    for (const QString& chosen : chooser.selectedFiles()) {
        const QFileInfo file(chosen);
        if (!file.isDir() && !file.fileName().isEmpty()) {  // folders can be selected or typed too
            files.emplace_back(file.absoluteFilePath().toStdString());
            lastDirectory_ = file.absolutePath();
        }
    }
    return files;
}
