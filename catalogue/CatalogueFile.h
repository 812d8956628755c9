#pragma once

#include "catalogue/CatalogueList.h"
#include "platform/os/DataFile.h"

/// The catalogue between runs: every record's fragment, escaped, inside one `<catalogue>` element.
class CatalogueFile {
public:
    explicit CatalogueFile(std::filesystem::path file) : file_(std::move(file)) {}

    /// Empty when there is no such file. Throws "Cannot open file" or "Parser error.".
    CatalogueList load();

    /// Throws the system's reason, such as "Disk full".
    void save(const CatalogueList& list);

private:
    DataFile file_;
};

/// Whether XML 1.0, and so the catalogue file, can hold `character`.
bool isXmlCharacter(char32_t character);
