#include "shares/Expansion.h"

#include "shares/WalkRules.h"

namespace {

/// `directory` is in the stored form and ends with its separator.
void scandirectory(const std::string& directory, WalkRules& rules, StringList& found)
{
    const std::filesystem::path folder = nativePath(directory);
    rules.enter(folder, [&] {
        for (const auto& [name, kind] : listDirectory(folder)) {
            if (kind == FileKind::Regular && rules.admitsFile(name))
                found.push_back(directory + name);
            else if (kind == FileKind::Directory && rules.admitsFolder(name))
                scandirectory(directory + name + storedSeparator, rules, found);
        }
    });
}

}  // namespace

StringList expandPlaylist(const ShareLists& lists, const std::stop_token& stop)
{
    StringList sharelist;
    for (const std::string& entry : lists.playlist) {
        if (!isDirectoryEntry(entry))
            sharelist.push_back(entry);
    }
    for (const std::string& entry : lists.playlist) {
        if (isDirectoryEntry(entry)) {
            WalkRules rules(lists, nativePath(entry), stop);
            scandirectory(entry, rules, sharelist);
        }
    }
    return sharelist;
}
