#pragma once

#include "catalogue/CatRec.h"

#include <optional>
#include <vector>

/// The records, sorted by title without regard to case and alike in every locale. Equal titles keep
/// the order in which they came.
class CatalogueList {
public:
    CatalogueList() = default;
    explicit CatalogueList(std::vector<TCatRec> records);

    const std::vector<TCatRec>& records() const { return records_; }

    /// Both return the index at which the record now stands.
    size_t add(TCatRec record);
    size_t replace(size_t index, TCatRec record);

    void remove(size_t index);

    /// The first record whose share begins `name`, in any ASCII case.
    std::optional<TCatRec> lookup(std::string_view name) const;

    /// The paths of the covers, valid for as long as this list stays as it is.
    std::vector<std::string_view> pictures() const;

private:
    std::vector<TCatRec> records_;
};
