#pragma once

#include <QString>

#include <filesystem>
#include <vector>

/// The open-file dialog. It takes a typed name whether or not there is such a file.
class OpenDialog {
public:
    enum class Selection { Single, Multiple };

    /// `patterns` are separated by spaces, and `label` is shown in their place.
    explicit OpenDialog(Selection selection, const QString& label = "All Files",
                        const QString& patterns = "*")
        : selection_(selection), filter_(label + " (" + patterns + ")")
    {
    }

    /// The full paths of the chosen files: none unless the user confirms.
    std::vector<std::filesystem::path> execute();

private:
    Selection selection_;
    QString filter_;
    QString lastDirectory_;
};
