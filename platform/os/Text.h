#pragma once

// Text is bytes, normally UTF-8 but never checked. Only the ASCII letters have a case here, so
// nothing depends on the user's locale.

#include <string>
#include <string_view>
#include <vector>

using StringList = std::vector<std::string>;

constexpr char upperCased(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

std::string upperCased(std::string_view text);

bool equalsIgnoringCase(std::string_view left, std::string_view right);
bool startsWithIgnoringCase(std::string_view text, std::string_view start);
bool endsWithIgnoringCase(std::string_view text, std::string_view end);

/// What follows the first `mark`; the whole text when there is none.
std::string_view afterFirst(std::string_view text, char mark);

/// Splits at CR, LF and CR LF. A final line break starts no further line.
StringList splitLines(std::string_view text);
