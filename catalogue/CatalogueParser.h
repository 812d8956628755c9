#pragma once

#include "catalogue/CatRec.h"

#include <vector>

/// A record for every `media` element below the document element, in document order. Nothing but
/// `xml` is read. Throws "Parser error." when it is not well-formed, or when it would expand to
/// many times its own size.
std::vector<TCatRec> parseCatalogue(std::string_view xml);
