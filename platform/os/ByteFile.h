#pragma once

#include "platform/os/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

/// A regular file, open for reading. Every failure is a FileError.
class ByteFile {
public:
    /// Refuses anything but a regular file with "Cannot open file", and never blocks on a FIFO.
    explicit ByteFile(const std::filesystem::path& file);

    /// The length at this moment: other programs may be writing the file.
    std::int64_t size() const;

    std::int64_t position() const { return position_; }

    /// An offset past the end is allowed, a negative one is not.
    void seek(std::int64_t offset);

    /// Fills `buffer`, or as much of it as the file holds, and returns the filled piece.
    std::span<char> read(std::span<char> buffer);

    /// The whole of a file that has just been opened.
    std::string readAll();

private:
    FileDescriptor descriptor_;
    std::int64_t position_ = 0;
};
