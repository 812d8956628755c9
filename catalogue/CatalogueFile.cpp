#include "catalogue/CatalogueFile.h"

#include "catalogue/CatalogueParser.h"
#include "platform/os/Errors.h"

namespace {

std::string escaped(std::string_view text)
{
    std::string result;
    for (const char byte : text) {
        if (byte == '&')
            result += "&amp;";
        else if (byte == '<')
            result += "&lt;";
        else if (byte == '>')
            result += "&gt;";
        else
            result += byte;
    }
    return result;
}

TCatRec escaped(const TCatRec& record)
{
    return {escaped(record.share), escaped(record.title), escaped(record.artists),
            escaped(record.summary), escaped(record.picture)};
}

}  // namespace

CatalogueList CatalogueFile::load()
{
    CatalogueList list;
    file_.load([&](std::string_view xml) { list = CatalogueList(parseCatalogue(xml)); });
    return list;
}

void CatalogueFile::save(const CatalogueList& list)
{
    std::string xml = "<catalogue>\r\n";
    for (const TCatRec& record : list.records())
        xml += GetRecXml(escaped(record)) + "\r\n\r\n";
    xml += "</catalogue>\r\n";

    try {
        file_.save(xml, list.records().empty());
    } catch (const FileError& error) {
        throw ioError(error.code());
    }
}

bool isXmlCharacter(char32_t character)
{
    return character == '\t' || character == '\n' || character == '\r' ||
           (character >= 0x20 && character <= 0xD7FF) ||
           (character >= 0xE000 && character <= 0xFFFD) ||
           (character >= 0x10000 && character <= 0x10FFFF);
}
