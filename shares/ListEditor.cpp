/*
 * Changes one published list and then refills its box from the new snapshot, so the box follows
 * the list. Edits are not written to the file until save() is called.
 */
#include "shares/ListEditor.h"

void ListEditor::load()
{
    edit([this](StringList& entries) { entries = file_.load(); });
}

void ListEditor::save()
{
    file_.save((*lists_.snapshot()).*list_);
}

void ListEditor::append(const StringList& added)
{
    edit([&](StringList& entries) { entries.insert(entries.end(), added.begin(), added.end()); });
}

void ListEditor::removeSelected()
{
    const std::vector<size_t> rows = box_.selectedRows();
    edit([&](StringList& entries) {
        // Erased in reverse, so that with rows 1 and 3 the removal of 3 leaves 1 naming the same
        // entry.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*row));
    });
    box_.clearSelection();
}

void ListEditor::moveCurrent(int step)
{
    const int from = box_.currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= box_.count())
        return;
    edit(
        [&](StringList& entries) { std::iter_swap(entries.begin() + from, entries.begin() + to); });
    box_.item(from)->setSelected(false);
    box_.item(to)->setSelected(false);
    // Makes the row current without selecting it.
    box_.setCurrentRow(to, QItemSelectionModel::NoUpdate);
}

void ListEditor::edit(const std::function<void(StringList&)>& change)
{
    lists_.edit([&](ShareLists& lists) { change(lists.*list_); });
    box_.showEntries((*lists_.snapshot()).*list_);
}
