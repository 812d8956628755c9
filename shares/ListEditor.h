#pragma once

#include "platform/os/Published.h"
#include "platform/os/StringListFile.h"
#include "platform/ui/ListBox.h"
#include "shares/ShareLists.h"

/// Keeps one of the share lists, its list box and its file in step. Each edit reaches the clients
/// at once and as one change.
class ListEditor {
public:
    ListEditor(Published<ShareLists>& lists, StringList ShareLists::*list, TListBox& box,
               std::filesystem::path file)
        : lists_(lists), list_(list), box_(box), file_(std::move(file))
    {
    }

    void load();
    void save();

    void append(const StringList& added);
    void removeSelected();

    /// Exchanges the current entry with its neighbour, if it has one on that side. The entry stays
    /// the current one, and neither of the two is selected afterwards.
    void moveCurrentUp() { moveCurrent(-1); }
    void moveCurrentDown() { moveCurrent(+1); }

private:
    void moveCurrent(int step);
    void edit(const std::function<void(StringList&)>& change);

    Published<ShareLists>& lists_;
    StringList ShareLists::*list_;
    TListBox& box_;
    StringListFile file_;
};
