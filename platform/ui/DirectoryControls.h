#pragma once

#include "platform/ui/ListBox.h"

#include <QComboBox>

#include <filesystem>
#include <map>

/// Shows the folders from the root down to the process's current directory, then its
/// subdirectories. A double click or Enter opens one, which moves the process there.
class TDirectoryListBox final : public TListBox {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    const std::filesystem::path& directory() const { return directory_; }

    /// Stays where it is if `directory` cannot be entered and listed.
    void open(const std::filesystem::path& directory);

    /// Goes back to the directory last shown on that volume, or else to its top.
    void setDrive(const std::filesystem::path& volume);

signals:
    void directoryChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showFolders(const StringList& subdirectories);
    void openSelected();

    std::filesystem::path directory_;
    std::vector<std::filesystem::path> rows_;
    std::map<std::filesystem::path, std::filesystem::path> lastDirectoryByVolume_;
};

/// Offers the root and the mounted volumes.
class TDriveComboBox final : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    std::filesystem::path drive() const;

    /// Lists the volumes anew and selects the one that holds `directory`.
    void showDriveOf(const std::filesystem::path& directory);

    void showPopup() override;

private:
    std::vector<std::filesystem::path> volumes_;
};
