#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

/// One of the program's own files, which holds a list. Neither a failed load nor a failed save
/// loses what was stored in it.
class DataFile {
public:
    explicit DataFile(std::filesystem::path file) : file_(std::move(file)) {}

    /// Hands the content to `parse`, unless there is no such file. The load has failed if this
    /// throws, whether in reading or in `parse`.
    void load(const std::function<void(std::string_view content)>& parse);

    /// Replaces the file in one step, or throws "Cannot create file". A file that failed to load is
    /// left alone while the list is empty, and otherwise first renamed to `<name>.bak`.
    void save(std::string_view content, bool listIsEmpty);

private:
    std::filesystem::path file_;
    bool failedToLoad_ = false;
};
