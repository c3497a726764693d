// What the ISAPI camera model's sources share for reading and writing documents.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace owtest {
namespace isapixml {

using DocPtr = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

// The document of the text (null when it is no XML); no network, no messages, blanks dropped.
inline DocPtr ParseXml(const std::string& text)
{
    return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS),
                  xmlFreeDoc);
}

inline std::string LocalName(xmlNode* n)
{
    return n && n->name ? reinterpret_cast<const char*>(n->name) : "";
}

// The text content of the node; "" without one.
inline std::string TextOf(xmlNode* n)
{
    xmlChar* text = n ? xmlNodeGetContent(n) : nullptr;
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

inline std::string Dump(xmlDoc* doc)
{
    xmlChar* text = nullptr;
    int len = 0;
    xmlDocDumpMemory(doc, &text, &len);
    std::string out(reinterpret_cast<const char*>(text), static_cast<size_t>(len));
    xmlFree(text);
    return out;
}

// The names of a key "A/B/C".
inline std::vector<std::string> KeyNames(const std::string& key)
{
    std::vector<std::string> names;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, '/');) {
        names.push_back(part);
    }
    return names;
}

}  // namespace isapixml
}  // namespace owtest
