#include "catalogue/CatRec.h"

std::string GetRecXml(const TCatRec& record)
{
    std::string xml = "  <media>\r\n";
    xml += "    <share>" + record.share + "</share>\r\n";
    xml += "    <title>" + record.title + "</title>\r\n";
    xml += "    <artists>" + record.artists + "</artists>\r\n";
    xml += "    <summary>" + record.summary + "</summary>\r\n";
    xml += "    <picture>$" + record.picture + "</picture>\r\n";
    xml += "  </media>";
    return xml;
}

std::string_view lookupName(std::string_view path)
{
    // Clients know paths with drive letters, so a colon ends the folder too.
    const size_t folderEnd = path.find_last_of("\\/:");
    if (folderEnd != std::string_view::npos)
        path.remove_prefix(folderEnd + 1);
    return path.substr(0, path.rfind('.'));
}
