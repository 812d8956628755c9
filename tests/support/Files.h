#pragma once

#include "platform/os/Text.h"

#include <filesystem>

/// A folder that anyone may enter, removed with its content at the end.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    /// The stored form of the path; a final `/` makes it a directory entry.
    std::string stored(std::string_view name) const;

    /// Creates the folders on the way too.
    std::filesystem::path write(std::string_view name, std::string_view content) const;

    /// Files that each hold their own name, so that a reader can tell which one it got.
    void create(const StringList& names) const;

    /// A file of zeros that takes no room on the disk.
    void createSparse(std::string_view name, std::uintmax_t size) const;

    std::string read(std::string_view name) const;

    /// The sorted names of what lies directly in the folder.
    StringList names() const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);

/// The same bytes every time, without a period in which a wrong offset could hide.
std::string noise(size_t size);

/// While it lives, a process that was root is subject to file permissions.
class Unprivileged {
public:
    /// What is in `folder` becomes the unprivileged user's own.
    explicit Unprivileged(const TempFolder& folder);
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    ~Unprivileged();

private:
    bool wasRoot_;
};

/// An empty volume of 64 KiB that only this thread, and those it starts later, can see.
class SmallVolume {
public:
    explicit SmallVolume(std::filesystem::path mountPoint);
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;
    ~SmallVolume();

    /// False when this user may not mount.
    explicit operator bool() const { return mounted_; }

private:
    std::filesystem::path mountPoint_;
    bool mounted_;
};

/// The text of what `action` throws, or "no error".
template <typename Action>
std::string errorOf(Action action)
{
    try {
        action();
        return "no error";
    } catch (const std::exception& error) {
        return error.what();
    }
}
