#pragma once

#include <string>
#include <string_view>

/// One catalogued movie.
struct TCatRec {
    std::string share;  ///< the lookup name of its media file, or the beginning of that name
    std::string title;
    std::string artists;
    std::string summary;
    std::string picture;  ///< the path of its cover, or empty

    bool operator==(const TCatRec&) const = default;
};

/// The record's `<media>` fragment. The fields go in byte for byte: clients expect no escapes.
std::string GetRecXml(const TCatRec& record);

/// The name under which a media file is looked up: its path without folder and extension.
std::string_view lookupName(std::string_view path);
