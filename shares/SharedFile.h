#pragma once

#include "shares/ShareLists.h"

#include <optional>
#include <span>
#include <stop_token>

/// The regular file that a client's path stands for, if expandPlaylist() would list it or it is one
/// of `extraFiles`. No tree is walked to decide that.
///
/// The path may be in any ASCII case, but a file spelled exactly so comes first. An entry always
/// names its file or folder in its own spelling, so a namesake beside it stays out of reach.
std::optional<std::filesystem::path> findSharedFile(std::string_view requested,
                                                    const ShareLists& lists,
                                                    std::span<const std::string_view> extraFiles,
                                                    const std::stop_token& stop);
