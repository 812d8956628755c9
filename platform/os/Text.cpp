#include "platform/os/Text.h"

#include <algorithm>

std::string upperCased(std::string_view text)
{
    std::string result(text);
    for (char& byte : result)
        byte = upperCased(byte);
    return result;
}

bool equalsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right,
                              [](char a, char b) { return upperCased(a) == upperCased(b); });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return equalsIgnoringCase(text.substr(0, start.size()), start);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           equalsIgnoringCase(text.substr(text.size() - end.size()), end);
}

std::string_view afterFirst(std::string_view text, char mark)
{
    const size_t position = text.find(mark);
    return position == std::string_view::npos ? text : text.substr(position + 1);
}

StringList splitLines(std::string_view text)
{
    StringList lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        lines.emplace_back(line);
        text.remove_prefix(line.size());
        if (text.starts_with('\r'))
            text.remove_prefix(1);
        if (text.starts_with('\n'))
            text.remove_prefix(1);
    }
    return lines;
}
