#pragma once

#include "platform/os/Text.h"

#include <QListWidget>

#include <optional>
#include <vector>

/// Shows a list that is held elsewhere, one row to an entry.
class TListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    /// Selection marks stay in their rows, whatever entries those now show.
    void showEntries(const StringList& entries);

    /// In ascending order.
    std::vector<size_t> selectedRows() const;
    std::optional<size_t> selectedRow() const;

    /// Makes `row` the current entry and the only selected one.
    void selectRow(size_t row);

protected:
    void setItemHeight(int pixels) { itemHeight_ = pixels; }

    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    int itemHeight_ = 13;
};
