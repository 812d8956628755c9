#pragma once

// Everything here follows links.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

enum class FileKind {
    Missing,
    Regular,
    Directory,
    Other,  ///< a FIFO, socket or device, or something that may not be examined
};

FileKind fileKind(const std::filesystem::path& path);

/// Whether there is something at `path` that is not a directory. It may still not open.
bool fileExists(const std::filesystem::path& path);

struct DirectoryEntry {
    std::string name;
    FileKind kind;
};

/// The entries but for "." and "..", in the file system's own order. A directory that is missing
/// or may not be read has none. Throws when the process is short of descriptors or memory, so that
/// a full directory is never taken for an empty one.
std::vector<DirectoryEntry> listDirectory(const std::filesystem::path& directory);

/// Tells directories apart whatever path led to them.
struct DirectoryId {
    dev_t device;
    ino_t inode;

    bool operator==(const DirectoryId&) const = default;
};

struct ReadableDirectory {
    DirectoryId id;
    bool linked;  ///< the last name of the path is a link to it
};

/// Nothing unless `directory` is one, and may be listed.
std::optional<ReadableDirectory> readableDirectory(const std::filesystem::path& directory);

/// The directories above `directory`, from its parent up to the root.
std::vector<DirectoryId> ancestorsOf(std::filesystem::path directory);

/// The root and the mount points that can hold a user's files, sorted.
std::vector<std::filesystem::path> mountedVolumes();

/// The innermost of the mounted volumes that holds the absolute path `directory`.
std::filesystem::path volumeOf(const std::filesystem::path& directory);
