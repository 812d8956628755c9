/*
 * Turns the playlist into single paths, handed to the sink as they are found. File entries pass
 * unchecked; directories are walked recursively, with WalkRules choosing files and subfolders.
 */
#include "shares/Expansion.h"

#include "shares/WalkRules.h"

namespace {

/// `directory` is in the stored form and ends with its separator.
void scandirectory(const std::string& directory, WalkRules& rules, const PathSink& sharelist)
{
    const std::filesystem::path folder = nativePath(directory);
    rules.enter(folder, [&] {
        std::string file;
        for (const auto& [name, kind] : listDirectory(folder)) {
            // `file` is overwritten for the next name, so a sink must copy whatever it keeps.
            if (kind == FileKind::Regular && rules.admitsFile(name))
                sharelist(file.assign(directory).append(name));
            else if (kind == FileKind::Directory && rules.admitsFolder(name))
                scandirectory(directory + name + storedSeparator, rules, sharelist);
        }
    });
}

}  // namespace

void expandPlaylist(const ShareLists& lists, const PathSink& sharelist, const std::stop_token& stop)
{
    // Two passes put file entries first, even those listed after a directory.
    for (const std::string& entry : lists.playlist) {
        if (!isDirectoryEntry(entry))
            sharelist(entry);
    }
    for (const std::string& entry : lists.playlist) {
        if (isDirectoryEntry(entry)) {
            WalkRules rules(lists, nativePath(entry), stop);
            scandirectory(entry, rules, sharelist);
        }
    }
}
