#include "platform/os/StringListFile.h"

StringList StringListFile::load()
{
    StringList entries;
    file_.load([&](std::string_view content) {
        entries = splitLines(content.substr(0, content.find('\0')));
    });
    return entries;
}

void StringListFile::save(const StringList& entries)
{
    std::string content;
    for (const std::string& entry : entries)
        content.append(entry).append("\r\n");
    file_.save(content, entries.empty());
}
