#include "platform/os/DataFile.h"

#include "platform/os/ByteFile.h"
#include "platform/os/Directory.h"
#include "platform/os/Errors.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void require(bool succeeded)
{
    if (!succeeded)
        throw ioError(errno);
}

/// The first of `<file><suffix>`, `<file><suffix>2`, ... that names nothing.
fs::path freeName(const fs::path& file, const char* suffix)
{
    const std::string stem = file.native() + suffix;
    std::string name = stem;
    struct stat status {};
    for (int number = 2; ::lstat(name.c_str(), &status) == 0; ++number)
        name = stem + std::to_string(number);
    return name;
}

/// Where `file` leads, which need not exist yet.
fs::path followLinks(fs::path file)
{
    constexpr int maxLinks = 40;  // the kernel's own limit
    for (int links = 0; links < maxLinks; ++links) {
        std::error_code notALink;
        const fs::path target = fs::read_symlink(file, notALink);
        if (notALink)
            return file;
        file = file.parent_path() / target;
    }
    throw ioError(ELOOP);
}

/// The status of the file that is about to be replaced, if there is one. A rename would replace a
/// read-only file or a device without asking, so they are refused here.
std::optional<struct stat> replaceableFile(const fs::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        require(errno == ENOENT);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw ioError(EACCES);
    require(::access(file.c_str(), W_OK) == 0);
    return status;
}

void writeAll(const FileDescriptor& file, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t count =
            retryInterrupted([&] { return ::write(file.get(), content.data(), content.size()); });
        require(count >= 0);
        content.remove_prefix(static_cast<size_t>(count));
    }
}

/// Makes a rename last through a power cut, where the file system can.
void syncDirectory(const fs::path& directory)
{
    if (const FileDescriptor opened{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)})
        ::fsync(opened.get());
}

void replaceFile(const fs::path& file, std::string_view content)
{
    const std::optional<struct stat> old = replaceableFile(file);
    const mode_t mode = old ? old->st_mode & ALLPERMS : DEFFILEMODE;
    const fs::path sibling = freeName(file, ".tmp");
    const FileDescriptor output(
        ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    require(static_cast<bool>(output));
    try {
        if (old) {
            // Not every user may give a file away, and not every file system has modes.
            std::ignore = ::fchown(output.get(), old->st_uid, old->st_gid);
            ::fchmod(output.get(), mode);
        }
        writeAll(output, content);
        require(::fsync(output.get()) == 0);
        require(::rename(sibling.c_str(), file.c_str()) == 0);
    } catch (...) {
        ::unlink(sibling.c_str());
        throw;
    }
    syncDirectory(file.parent_path());
}

void setAside(const fs::path& file)
{
    const fs::path backup = freeName(file, ".bak");
    require(::rename(file.c_str(), backup.c_str()) == 0 || errno == ENOENT);
}

}  // namespace

void DataFile::load(const std::function<void(std::string_view)>& parse)
{
    if (!fileExists(file_))
        return;
    failedToLoad_ = true;
    parse(ByteFile(file_).readAll());
    failedToLoad_ = false;
}

void DataFile::save(std::string_view content, bool listIsEmpty)
{
    if (failedToLoad_ && listIsEmpty)
        return;
    try {
        if (failedToLoad_) {
            setAside(file_);
            failedToLoad_ = false;
        }
        replaceFile(followLinks(file_), content);
    } catch (const FileError& error) {
        throw cannotCreateFile(file_, error.code());
    }
}
