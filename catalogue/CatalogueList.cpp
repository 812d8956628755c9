#include "catalogue/CatalogueList.h"

#include "platform/os/Text.h"

#include <algorithm>
#include <locale>
#include <map>

namespace {

/// The title's characters in lower case, in any script.
std::wstring sortKey(const TCatRec& record)
{
    static const std::locale unicode("C.UTF-8");
    const std::string& title = record.title;

    std::wstring key(title.size(), L'\0');
    std::mbstate_t state{};
    const char* titleEnd = nullptr;
    wchar_t* keyEnd = nullptr;
    std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(unicode).in(
        state, title.data(), title.data() + title.size(), titleEnd, key.data(),
        key.data() + key.size(), keyEnd);
    std::use_facet<std::ctype<wchar_t>>(unicode).tolower(key.data(), keyEnd);
    return {key.data(), keyEnd};
}

}  // namespace

CatalogueList::CatalogueList(std::vector<TCatRec> records)
{
    std::multimap<std::wstring, TCatRec*> sorted;  // equal keys stay in the order of insertion
    for (TCatRec& record : records)
        sorted.emplace(sortKey(record), &record);
    for (const auto& [key, record] : sorted)
        records_.push_back(std::move(*record));
}

size_t CatalogueList::add(TCatRec record)
{
    const auto place = std::ranges::upper_bound(records_, sortKey(record), {}, sortKey);
    const auto index = static_cast<size_t>(place - records_.begin());
    records_.insert(place, std::move(record));
    return index;
}

size_t CatalogueList::replace(size_t index, TCatRec record)
{
    // Taking it out and adding it again would move it behind its namesakes.
    if (sortKey(record) == sortKey(records_.at(index))) {
        records_[index] = std::move(record);
        return index;
    }
    remove(index);
    return add(std::move(record));
}

void CatalogueList::remove(size_t index)
{
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<TCatRec> CatalogueList::lookup(std::string_view name) const
{
    for (const TCatRec& record : records_) {
        if (startsWithIgnoringCase(name, record.share))
            return record;
    }
    return std::nullopt;
}

std::vector<std::string_view> CatalogueList::pictures() const
{
    std::vector<std::string_view> pictures;
    pictures.reserve(records_.size());
    for (const TCatRec& record : records_)
        pictures.emplace_back(record.picture);
    return pictures;
}
