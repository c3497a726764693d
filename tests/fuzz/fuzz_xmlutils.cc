// DPXmlUtils over a device's XML reply: XPath and key-list reads, edits (modify, add, delete),
// node walks and XML -> JSON -> XML; and JSON a device sends converted to XML.
// Input: a key path ("a/b"), a flags byte, then the reply (XML, or JSON with flag 0x80).
#include <libxml/parser.h>

#include "fuzzkit.h"
#include "utils/dputils.h"
#include "utils/xmlutils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

namespace {

void OnJson(std::string text)
{
    Json::Value value;
    if (JsonParse(text, value, false, false) != 0) {
        return;
    }
    DPXmlUtils::JsonNodeToXmlString(value, "Root");
    DPXmlUtils::ExtractJsonXmlAttr(value);
}

void OnXml(const std::string& text, const std::string& path, uint8_t flags)
{
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "reply.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        return;
    }
    const bool absolute = (flags & 1) != 0;
    const std::string prefix = (flags & 2) ? "xmlns" : "";
    std::list<std::string> keys;
    DPXmlUtils::ParseToKeyList(keys, path);
    std::string value;
    std::list<std::string> values;
    DPXmlUtils::FindXmlKeyVal(doc, "//*[local-name()='" + (keys.empty() ? "a" : keys.back()) + "']", value);
    DPXmlUtils::FindXmlKeyVal(doc, keys, value, prefix, absolute);
    DPXmlUtils::FindXmlKeyAttr(doc, keys, "id", value, prefix);
    DPXmlUtils::FindXmlKeyLst(doc, keys, values, prefix, (flags & 4) != 0);
    xmlNode* root = xmlDocGetRootElement(doc);
    DPXmlUtils::FindXmlNodeKeyVal(root, path, value, "/");
    Json::Value json = DPXmlUtils::XmlNodeToJson(root);
    DPXmlUtils::JsonNodeToXmlString(json, "");
    switch ((flags >> 3) & 3) {
    case 0: DPXmlUtils::ModXmlParam(doc, keys, "v&<x>", absolute, prefix); break;
    case 1: DPXmlUtils::AddXmlParam(doc, keys, (flags & 4) != 0, prefix); break;
    case 2: DPXmlUtils::DelXmlNode(doc, keys, absolute, prefix); break;
    default: {
        xmlDoc* copy = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNode* top = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Copy"));
        xmlDocSetRootElement(copy, top);
        if (root) {
            DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(root, top, "id", "1");
        }
        xmlFreeDoc(copy);
        break;
    }
    }
    // The document after the edit is read again.
    DPXmlUtils::FindXmlKeyLst(doc, keys, values, prefix, true);
    root = xmlDocGetRootElement(doc);
    DPXmlUtils::XmlNodeToJson(root);
    xmlFreeDoc(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const std::string path = in.Piece();
    const uint8_t flags = in.Byte();
    const std::string text = in.Rest();
    if (flags & 0x80) {
        OnJson(text);
    } else {
        OnXml(text, path, flags);
    }
    return 0;
}
