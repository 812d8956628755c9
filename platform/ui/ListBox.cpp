/*
 * Keeps the rows of a list widget in step with entries held by the caller. showEntries() reuses
 * the row objects and changes their texts, and selectedRows() turns the selection back into
 * indices into the caller's list. The two overrides adjust how Qt selects on a key or a click.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/QtText.h"

#include <QKeyEvent>

#include <algorithm>

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);  // both ends of a path matter
}

void TListBox::showEntries(const StringList& entries)
{
    // Rows go from the end: from 5 entries to 3, rows 4 and 3 are deleted. takeItem() hands over
    // ownership, hence the delete.
    while (count() > std::ssize(entries))
        delete takeItem(count() - 1);
    while (count() < std::ssize(entries)) {
        auto* row = new QListWidgetItem(this);
        // A row gets its height when it is made, so setItemHeight() has to come before the first
        // showEntries().
        row->setSizeHint({0, itemHeight_});
    }
    int row = 0;
    for (const std::string& entry : entries)
        item(row++)->setText(toQString(entry));
}

std::vector<size_t> TListBox::selectedRows() const
{
    std::vector<size_t> rows;
    for (const QModelIndex& index : selectedIndexes())
        rows.push_back(static_cast<size_t>(index.row()));
    // Qt returns the selected indexes in no particular order.
    std::ranges::sort(rows);
    return rows;
}

std::optional<size_t> TListBox::selectedRow() const
{
    const std::vector<size_t> rows = selectedRows();
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

void TListBox::selectRow(size_t row)
{
    setCurrentRow(static_cast<int>(row), QItemSelectionModel::ClearAndSelect);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // The focus makes the first row current without selecting it, so Down would skip that row.
    if (event->key() == Qt::Key_Down && selectionMode() == SingleSelection && !selectedRow() &&
        currentItem())
        currentItem()->setSelected(true);
    else
        QListWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // A click below the last row leaves the one selected entry as it is.
    if (selectionMode() == SingleSelection && !index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}
