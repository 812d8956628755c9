#include "platform/os/ByteFile.h"

#include "platform/os/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>

ByteFile::ByteFile(const std::filesystem::path& file)
    : descriptor_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    struct stat status {};
    if (!descriptor_ || ::fstat(descriptor_.get(), &status) != 0)
        throw cannotOpenFile(file, errno);
    if (!S_ISREG(status.st_mode))
        throw cannotOpenFile(file, EINVAL);
}

std::int64_t ByteFile::size() const
{
    struct stat status {};
    if (::fstat(descriptor_.get(), &status) != 0)
        throw ioError(errno);
    return status.st_size;
}

void ByteFile::seek(std::int64_t offset)
{
    if (offset < 0)
        throw ioError(EINVAL);
    position_ = offset;
}

std::span<char> ByteFile::read(std::span<char> buffer)
{
    size_t filled = 0;
    while (filled < buffer.size()) {
        const std::span<char> rest = buffer.subspan(filled);
        const ssize_t count = retryInterrupted(
            [&] { return ::pread(descriptor_.get(), rest.data(), rest.size(), position_); });
        if (count < 0)
            throw ioError(errno);
        if (count == 0)
            break;
        filled += static_cast<size_t>(count);
        position_ += count;
    }
    return buffer.first(filled);
}

std::string ByteFile::readAll()
{
    std::string content(static_cast<size_t>(size()), '\0');
    content.resize(read(content).size());
    return content;
}
