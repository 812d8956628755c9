#include "catalogue/CatalogueParser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

[[noreturn]] void reject()
{
    throw std::runtime_error("Parser error.");
}

std::string_view view(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// XML_PARSE_HUGE lifts the limit on the length of a text, which we need, but also the guards
/// against entity bombs. A file that declares an entity is not one of ours, and gets them back.
void declareEntity(void* parser, const xmlChar* name, int type, const xmlChar* publicId,
                   const xmlChar* systemId, xmlChar* content)
{
    static_cast<xmlParserCtxt*>(parser)->options &= ~XML_PARSE_HUGE;
    xmlSAX2EntityDecl(parser, name, type, publicId, systemId, content);
}

Document parseDocument(std::string_view xml)
{
    // Encoding errors pass by the parser's own options on their way to standard error.
    xmlSetStructuredErrorFunc(nullptr, [](void*, auto) {});

    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(),
                                                                              xmlFreeParserCtxt);
    if (!parser || xml.size() > INT_MAX)
        reject();
    parser->sax->entityDecl = declareEntity;

    // Without XML_PARSE_NOENT and XML_PARSE_DTDLOAD nothing external is ever loaded.
    constexpr int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
    Document document(xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()),
                                        nullptr, nullptr, options),
                      xmlFreeDoc);
    if (!document)
        reject();
    return document;
}

bool isElement(const xmlNode& node, std::string_view name)
{
    const bool hasPrefix = node.type == XML_ELEMENT_NODE && node.ns && node.ns->prefix;
    return node.type == XML_ELEMENT_NODE && !hasPrefix && view(node.name) == name;
}

/// Takes the records out of a document within a budget of nodes and bytes. The parser leaves
/// entities unexpanded, so it is here that a large one used many times would swell.
class RecordReader {
public:
    explicit RecordReader(size_t budget) : budget_(budget) {}

    std::vector<TCatRec> recordsBelow(const xmlNode& root)
    {
        std::vector<TCatRec> records;
        forEachDescendant(root, [&](const xmlNode& node) {
            if (isElement(node, "media"))
                records.push_back(record(node));
        });
        return records;
    }

private:
    TCatRec record(const xmlNode& media)
    {
        spend(sizeof "<media/>");
        return {childText(media, "share"), childText(media, "title"), childText(media, "artists"),
                childText(media, "summary"), withoutFirstCharacter(childText(media, "picture"))};
    }

    std::string childText(const xmlNode& parent, std::string_view name)
    {
        for (const xmlNode* child = parent.children; child; child = child->next) {
            spend(1);
            if (isElement(*child, name))
                return text(*child);
        }
        return {};
    }

    std::string text(const xmlNode& element)
    {
        std::string result;
        forEachDescendant(element, [&](const xmlNode& node) {
            if (node.type == XML_TEXT_NODE || node.type == XML_CDATA_SECTION_NODE) {
                const std::string_view piece = view(node.content);
                spend(piece.size());
                result += piece;
            }
        });
        return result;
    }

    static std::string withoutFirstCharacter(std::string text)
    {
        if (!text.empty())
            text.erase(0, static_cast<size_t>(xmlUTF8Size(BAD_CAST text.c_str())));
        return text;
    }

    /// In document order, and without recursion: the file decides how deep it goes.
    template <typename Visit>
    void forEachDescendant(const xmlNode& root, Visit visit)
    {
        std::vector<const xmlNode*> pending{root.children};
        while (!pending.empty()) {
            const xmlNode* node = pending.back();
            pending.pop_back();
            if (!node)
                continue;
            spend(1);
            visit(*node);
            pending.push_back(node->next);
            if (node->type == XML_ELEMENT_NODE)
                pending.push_back(node->children);
            else if (node->type == XML_ENTITY_REF_NODE && node->children)
                pending.push_back(node->children->children);  // the declaration's content
        }
    }

    void spend(size_t cost)
    {
        if (cost > budget_)
            reject();
        budget_ -= cost;
    }

    size_t budget_;
};

}  // namespace

std::vector<TCatRec> parseCatalogue(std::string_view xml)
{
    // Converted to UTF-8, the text of an honest file grows threefold at most.
    constexpr size_t maxExpansion = 4;
    constexpr size_t allowance = 1 << 20;

    const Document document = parseDocument(xml);
    return RecordReader(xml.size() * maxExpansion + allowance)
        .recordsBelow(*xmlDocGetRootElement(document.get()));
}
