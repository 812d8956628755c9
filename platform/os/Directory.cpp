#include "platform/os/Directory.h"

#include "platform/os/Errors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mntent.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

FileKind kindAt(int directory, const char* path)
{
    struct stat status {};
    if (::fstatat(directory, path, &status, 0) != 0)
        return errno == EACCES || errno == EIO ? FileKind::Other : FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    return S_ISDIR(status.st_mode) ? FileKind::Directory : FileKind::Other;
}

// A stat for every entry would make a walk several times slower.
FileKind kindOf(DIR* search, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return FileKind::Regular;
    case DT_DIR:
        return FileKind::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
        return kindAt(::dirfd(search), entry.d_name);
    default:
        return FileKind::Other;
    }
}

std::optional<DirectoryId> directoryId(const fs::path& directory)
{
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return DirectoryId{status.st_dev, status.st_ino};
}

bool isWithin(const fs::path& path, const fs::path& directory)
{
    return std::ranges::mismatch(directory, path).in1 == directory.end();
}

bool isUserVolume(const fs::path& mountPoint)
{
    const auto holdsIt = [&](const char* directory) { return isWithin(mountPoint, directory); };
    constexpr std::array systemDirectories{"/dev", "/proc", "/run", "/snap", "/sys"};
    if (std::ranges::any_of(systemDirectories, holdsIt) && !holdsIt("/run/media"))
        return false;

    // Single files can be mounted too. The flags keep a dead network volume from blocking us.
    struct statx status {};
    return ::statx(AT_FDCWD, mountPoint.c_str(), AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, STATX_TYPE,
                   &status) == 0 &&
           S_ISDIR(status.stx_mode);
}

}  // namespace

FileKind fileKind(const fs::path& path)
{
    return kindAt(AT_FDCWD, path.c_str());
}

bool fileExists(const fs::path& path)
{
    const FileKind kind = fileKind(path);
    return kind != FileKind::Missing && kind != FileKind::Directory;
}

std::vector<DirectoryEntry> listDirectory(const fs::path& directory)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> search(::opendir(directory.c_str()), ::closedir);
    if (!search) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOMEM)
            throw ioError(errno);
        return {};
    }

    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = ::readdir(search.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), kindOf(search.get(), *entry)});
    }
    return entries;
}

std::optional<ReadableDirectory> readableDirectory(const fs::path& directory)
{
    std::string path = directory.native();
    if (path.size() > 1 && path.ends_with('/'))
        path.pop_back();  // or lstat would follow a link

    struct stat status {};
    if (::access(directory.c_str(), R_OK) != 0 || ::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    const bool linked = S_ISLNK(status.st_mode);
    if ((linked && ::stat(path.c_str(), &status) != 0) || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return ReadableDirectory{{status.st_dev, status.st_ino}, linked};
}

std::vector<DirectoryId> ancestorsOf(fs::path directory)
{
    std::vector<DirectoryId> ancestors;
    std::optional<DirectoryId> child = directoryId(directory);
    while (child) {
        directory /= "..";
        const std::optional<DirectoryId> parent = directoryId(directory);
        if (!parent || parent == child)  // the root is its own parent
            break;
        ancestors.push_back(*parent);
        child = parent;
    }
    return ancestors;
}

std::vector<fs::path> mountedVolumes()
{
    std::set<fs::path> volumes{"/"};
    const std::unique_ptr<FILE, int (*)(FILE*)> table(::setmntent("/proc/self/mounts", "re"),
                                                      ::endmntent);
    while (const mntent* mount = table ? ::getmntent(table.get()) : nullptr) {
        if (isUserVolume(mount->mnt_dir))
            volumes.emplace(mount->mnt_dir);
    }
    return {volumes.begin(), volumes.end()};
}

fs::path volumeOf(const fs::path& directory)
{
    fs::path innermost;
    for (const fs::path& volume : mountedVolumes()) {
        if (isWithin(directory, volume))
            innermost = volume;
    }
    return innermost;
}
