#pragma once

#include "platform/os/Paths.h"
#include "platform/os/Text.h"

/// The three lists that together say what is shared.
struct ShareLists {
    StringList playlist;    ///< files and directories, in the stored form
    StringList exclusions;  ///< patterns for the names of subdirectories to skip
    StringList extensions;  ///< of the files to share from directories, without the dot
};

/// Every other playlist entry is a file entry, even an empty one or one that ends in `/`.
inline bool isDirectoryEntry(std::string_view entry)
{
    return entry.ends_with(storedSeparator);
}

inline std::string directoryEntry(const std::filesystem::path& directory)
{
    return storedPath(directory / "");
}
