#pragma once

#include "shares/ShareLists.h"

#include <functional>
#include <stop_token>

/// Takes the share list one path at a time. Collecting the paths first, in a string each, would
/// slow a large listing down noticeably.
using PathSink = std::function<void(std::string_view path)>;

/// Gives the paths of all shared files: first the file entries as they stand, then what a
/// depth-first walk finds under each directory entry. Throws EAbort once `stop` has been requested.
void expandPlaylist(const ShareLists& lists, const PathSink& sharelist,
                    const std::stop_token& stop);
