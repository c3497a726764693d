// XML document access over libxml2: XPath with namespaces registered from the root element,
// element-name key lists turned into XPath, walks through child element names, and the
// conversion of an XML subtree to JSON and back. Static members only; the documents and nodes
// belong to the caller.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <list>
#include <string>

#include "owexport.h"

class OW_EXPORT DPXmlUtils {
public:
    // XPath evaluation: a result with at least one node (free it with xmlXPathFreeObject), or
    // null. GetNodeSet registers the root element's namespace under `prefix`; GetNsNodeSet every
    // namespace declared on the root (a default namespace under `defaultPrefix`).
    static xmlXPathObject* GetNodeSet(xmlDoc* doc, const char* xpath, std::string prefix);
    static xmlXPathObject* GetNsNodeSet(xmlDoc* doc, std::string xpath, std::string defaultPrefix);

    // Text of the first node of `xpath` (root namespace as "xmlns"): 0, 1 when `value` is
    // empty afterwards, -1 when nothing matches.
    static int FindXmlKeyVal(xmlDoc* doc, const std::string& xpath, std::string& value);

    // Key lists: element names from the outside in, joined into one path ("/" or "//").
    static int FindXmlKeyVal(xmlDoc* doc, std::list<std::string>& keys, std::string& value,
                             std::string prefix = "", bool absolute = false);
    static int FindXmlKeyAttr(xmlDoc* doc, std::list<std::string>& keys, std::string attr,
                              std::string& value, std::string prefix = "");
    static int FindXmlKeyLst(xmlDoc* doc, std::list<std::string>& keys,
                             std::list<std::string>& values, const std::string& prefix = "",
                             bool keepEmpty = false);
    static int ModXmlParam(xmlDoc* doc, std::list<std::string>& keys, std::string text,
                           bool absolute = false, std::string prefix = "");
    static int AddXmlParam(xmlDoc* doc, std::list<std::string>& keys, bool anywhere = false,
                           std::string prefix = "");
    static int DelXmlNode(xmlDoc* doc, std::list<std::string>& keys, bool absolute = false,
                          std::string prefix = "");

    // Node walks.
    static std::string GetNodeContent(xmlNode* node);
    // A text escaped for element content ("&", "<", ">"), and for an attribute value also '"'.
    static std::string EscapeXml(const std::string& text, bool attribute);
    static std::string GetNodeProp(xmlNode* node, std::string name);
    static void ParseToKeyList(std::list<std::string>& keys, std::string path);
    static int GetXmlNodeVal(xmlNode* node, std::list<std::string> path, std::string& value);
    static int FindXmlNodeKeyVal(xmlNode* node, const std::string& path, std::string& value,
                                 std::string seps = "/");
    static xmlNode* GetXmlSubNode(xmlNode* src, xmlNode* dst);
    static xmlNode* InsertXmlNodeByDesNodeWithAttr(xmlNode* src, xmlNode* dst,
                                                   std::string attrName, std::string attrValue);

    // JSON form of XML (attributes under "_xmlAttr", the text of an element with attributes
    // under "_xmlAttr"."_xmlNdTxt", repeated siblings as an array).
    static Json::Value XmlNodeToJson(xmlNode* const& first);
    static void AppendAttr(xmlNode* const& node, Json::Value& value);
    static void AppendData(const Json::Value& value, Json::Value& slot);
    static std::string ExtractJsonXmlAttr(Json::Value& value);
    static std::string JsonNodeToXmlString(Json::Value& value, const std::string& name);
};
