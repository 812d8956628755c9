/*
 * Lets the user walk the folder tree with a list and a combo box. Enter or a double click leads
 * through openSelected() to open(), which checks the target, moves the process there, rebuilds the
 * rows and then signals the change. rows_ holds the path behind each list row and volumes_ the one
 * behind each combo entry, so each must keep the order of what is shown. drive() needs
 * showDriveOf() to have filled the combo box.
 */
#include "platform/ui/DirectoryControls.h"

#include "platform/os/Directory.h"
#include "platform/os/Paths.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/QtText.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int depthRole = Qt::UserRole;

class IndentingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        constexpr int pixelsPerLevel = 6;
        const int indent = index.data(depthRole).toInt() * pixelsPerLevel;
        QStyleOptionViewItem indented = option;
        // The indent stops at half the row's width, so that deep folders keep room for their
        // names: in a row of 100 pixels, depth 10 asks for 60 and gets 50.
        indented.rect.adjust(std::min(indent, option.rect.width() / 2), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

StringList visibleSubdirectories(const fs::path& directory)
{
    StringList names;
    for (DirectoryEntry& entry : listDirectory(directory)) {
        if (entry.kind == FileKind::Directory && !entry.name.starts_with('.'))
            names.push_back(std::move(entry.name));
    }
    // Names that differ only in case are ordered by their exact spelling, whatever order the
    // listing had.
    std::ranges::sort(names, {},
                      [](const std::string& name) { return std::pair(upperCased(name), name); });
    return names;
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : TListBox(parent)
{
    setItemHeight(16);
    setItemDelegate(new IndentingDelegate(this));

    std::error_code deleted;
    // Given an error code, current_path() returns an empty path instead of throwing when the
    // directory no longer exists.
    open(fs::current_path(deleted));
    if (directory_.empty())
        open("/");
}

void TDirectoryListBox::open(const fs::path& directory)
{
    // Listed before the process moves, so that an exception here leaves the process, the members
    // and the rows as they were.
    const StringList subdirectories = visibleSubdirectories(directory);
    if (!readableDirectory(directory) || ::chdir(directory.c_str()) != 0)
        return;
    directory_ = directory;
    lastDirectoryByVolume_[volumeOf(directory_)] = directory_;
    showFolders(subdirectories);
    emit directoryChanged();
}

void TDirectoryListBox::setDrive(const fs::path& volume)
{
    if (volume == volumeOf(directory_))
        return;
    const auto last = lastDirectoryByVolume_.find(volume);
    const bool canReturn = last != lastDirectoryByVolume_.end() && readableDirectory(last->second);
    open(canReturn ? last->second : volume);
}

void TDirectoryListBox::showFolders(const StringList& subdirectories)
{
    StringList names;
    rows_.clear();
    for (const fs::path& name : directory_) {
        // For /usr/lib the rows become /, /usr and /usr/lib at depths 0 to 2. chainLength is then
        // 3, which is the depth of the subdirectories, and row 2 becomes current.
        rows_.push_back(rows_.empty() ? name : rows_.back() / name);
        names.push_back(shownPath(name));
    }
    const int chainLength = static_cast<int>(rows_.size());
    for (const std::string& name : subdirectories) {
        rows_.push_back(directory_ / name);
        names.push_back(name);
    }

    // showEntries() alone would keep the old selection marks in their rows.
    clear();
    showEntries(names);
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int row = 0; row < count(); ++row) {
        item(row)->setIcon(row < chainLength ? opened : closed);
        item(row)->setData(depthRole, std::min(row, chainLength));
    }
    setCurrentRow(chainLength - 1);
}

void TDirectoryListBox::openSelected()
{
    if (const auto row = selectedRow())
        showingErrors([&] { open(fs::path(rows_[*row])); });  // a copy: the rows are rebuilt
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        openSelected();
    else
        TListBox::keyPressEvent(event);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A click below the last row keeps the selection, so without itemAt() a double click there
    // would open the selected folder.
    if (event->button() == Qt::LeftButton && itemAt(event->pos()))
        openSelected();
}

fs::path TDriveComboBox::drive() const
{
    // With no current entry the index is -1, which converts to a huge value, and at() throws.
    return volumes_.at(static_cast<size_t>(currentIndex()));
}

void TDriveComboBox::showDriveOf(const fs::path& directory)
{
    const fs::path current = volumeOf(directory);
    volumes_ = mountedVolumes();
    clear();
    for (const fs::path& volume : volumes_) {
        addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), toQString(shownPath(volume)));
        if (volume == current)
            setCurrentIndex(count() - 1);
    }
}

void TDriveComboBox::showPopup()
{
    showDriveOf(drive());  // a volume may have been plugged in meanwhile
    QComboBox::showPopup();
}
