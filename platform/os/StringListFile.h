#pragma once

#include "platform/os/DataFile.h"
#include "platform/os/Text.h"

/// A data file with one entry to a line.
class StringListFile {
public:
    explicit StringListFile(std::filesystem::path file) : file_(std::move(file)) {}

    /// Empty when there is no such file. The text ends at its first NUL.
    StringList load();

    /// Ends every entry with CR LF.
    void save(const StringList& entries);

private:
    DataFile file_;
};
