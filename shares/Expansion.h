#pragma once

#include "shares/ShareLists.h"

#include <stop_token>

/// The paths of all shared files: first the file entries as they stand, then what a depth-first
/// walk finds under each directory entry. Throws EAbort once `stop` has been requested.
StringList expandPlaylist(const ShareLists& lists, const std::stop_token& stop);
