/*
 * Resolves a client's path by matching it against the playlist entries and the extra files. Below
 * a directory entry it descends one name at a time, asking WalkRules about each, and lists a
 * folder only when the name as given does not settle the matter.
 */
#include "shares/SharedFile.h"

#include "shares/WalkRules.h"

namespace fs = std::filesystem;

namespace {

using Found = std::optional<fs::path>;

enum class Spelling { Exact, AnyCase };

// Separators compare equal in both spellings. Paths of different lengths never match.
bool samePath(std::string_view left, std::string_view right, Spelling spelling)
{
    const auto folded = [spelling](char byte) {
        if (byte == '/')
            return storedSeparator;
        return spelling == Spelling::AnyCase ? upperCased(byte) : byte;
    };
    return std::ranges::equal(left, right, {}, folded, folded);
}

Found regularFile(const fs::path& file)
{
    return fileKind(file) == FileKind::Regular ? Found(file) : std::nullopt;
}

/// FAT and SMB volumes answer to "private." and "PRIVAT~1" as well, which the rules would not
/// recognise. Such a name counts only if its folder lists it.
bool mayBeAlias(std::string_view name)
{
    return name.ends_with('.') || name.ends_with(' ') || name.find('~') != std::string_view::npos;
}

/// Follows the relative path `below` from `folder`, one name at a time.
Found findBelow(const fs::path& folder, std::string_view below, WalkRules& rules, Spelling spelling)
{
    // `music/a.mp3` gives the folder name `music` and leaves `a.mp3` for the next call. An empty
    // name, `.` or `..` is refused by the rules, which ends the search.
    const std::string_view name = below.substr(0, below.find_first_of(anySeparator));
    const bool isLast = name.size() == below.size();

    // The rules ignore case, so what they say of this spelling holds for all the others.
    if (!(isLast ? rules.admitsFile(name) : rules.admitsFolder(name)))
        return std::nullopt;

    const auto follow = [&](std::string_view spelled) {
        return isLast ? regularFile(folder / spelled)
                      : findBelow(folder / spelled, below.substr(name.size() + 1), rules, spelling);
    };
    const bool direct = !mayBeAlias(name);
    Found found;
    rules.enter(folder, [&] {
        if (direct)
            found = follow(name);
        // In the exact spelling, a listing could only turn up the name just tried. A possible
        // alias has not been tried yet and needs the listing in either spelling.
        if (found || (direct && spelling == Spelling::Exact))
            return;
        for (const DirectoryEntry& entry : listDirectory(folder)) {
            // The name already followed directly is not followed twice.
            const bool tried = direct && entry.name == name;
            if (!found && !tried && samePath(entry.name, name, spelling))
                found = follow(entry.name);
        }
    });
    return found;
}

Found findAsFile(std::string_view requested, std::string_view file, Spelling spelling)
{
    // The path opened is the entry's own, not the client's.
    return samePath(requested, file, spelling) ? regularFile(nativePath(file)) : std::nullopt;
}

Found findUnderDirectory(std::string_view requested, std::string_view directory,
                         const ShareLists& lists, Spelling spelling, const std::stop_token& stop)
{
    // The entry ends with its separator, so a folder `a` does not match `ab/x`. A request shorter
    // than the entry fails too.
    if (!samePath(requested.substr(0, directory.size()), directory, spelling))
        return std::nullopt;
    const fs::path top = nativePath(directory);
    WalkRules rules(lists, top, stop);
    return findBelow(top, requested.substr(directory.size()), rules, spelling);
}

}  // namespace

Found findSharedFile(std::string_view requested, const ShareLists& lists,
                     std::span<const std::string_view> extraFiles, const std::stop_token& stop)
{
    // The exact pass covers every entry and extra file before case is ignored, so an exact match
    // late in the playlist beats a looser one at its start.
    for (const Spelling spelling : {Spelling::Exact, Spelling::AnyCase}) {
        for (const std::string& entry : lists.playlist) {
            if (Found found = isDirectoryEntry(entry)
                                  ? findUnderDirectory(requested, entry, lists, spelling, stop)
                                  : findAsFile(requested, entry, spelling))
                return found;
        }
        for (const std::string_view file : extraFiles) {
            if (Found found = findAsFile(requested, file, spelling))
                return found;
        }
    }
    return std::nullopt;
}
