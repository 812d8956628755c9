#pragma once

#include "platform/os/Directory.h"
#include "platform/os/Errors.h"
#include "shares/ShareLists.h"

#include <algorithm>
#include <iterator>

/// Whether `name` matches an exclusion pattern, in any ASCII case. A star counts only as the first
/// character or, failing that, as the last; a pattern without one matches nothing.
bool matchpattern(std::string_view name, std::string_view pattern);

/// What is shared below one directory entry. Listing and opening both go by these rules, so a
/// client can open what it is shown and nothing else.
class WalkRules {
public:
    WalkRules(const ShareLists& lists, const std::filesystem::path& top, std::stop_token stop);

    bool admitsFile(std::string_view name) const;
    bool admitsFolder(std::string_view name) const;

    /// Calls `visit` unless `folder` cannot be read or is one of its own ancestors, as it is behind
    /// a link that leads back up. Below a linked folder, those really above it are ancestors too.
    /// Throws EAbort once the stop has been requested.
    template <typename Visit>
    void enter(const std::filesystem::path& folder, Visit visit)
    {
        abortIfStopped(stop_);
        const std::optional<ReadableDirectory> directory = readableDirectory(folder);
        if (!directory || std::ranges::find(ancestors_, directory->id) != ancestors_.end())
            return;
        const size_t outside = ancestors_.size();
        if (directory->linked)
            std::ranges::copy(ancestorsOf(folder), std::back_inserter(ancestors_));
        ancestors_.push_back(directory->id);
        visit();
        ancestors_.resize(outside);
    }

private:
    const ShareLists& lists_;
    std::stop_token stop_;
    std::vector<DirectoryId> ancestors_;
};
