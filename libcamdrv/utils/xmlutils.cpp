#include "utils/xmlutils.h"

#include <libxml/xpathInternals.h>

#include <map>
#include <memory>
#include <vector>

#include "utils/dputils.h"
#include "owdebuglog.h"

#define XML_LOG(level, ...) OWLOG(OW_LOG, LOG_CATEG_UTILS, level, __VA_ARGS__)

namespace {

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

const char* C(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Takes over a string from libxml2 and frees it.
std::string Take(xmlChar* s, bool* had = nullptr)
{
    if (had) {
        *had = s != nullptr;
    }
    if (!s) {
        return "";
    }
    std::string out = C(s);
    xmlFree(s);
    return out;
}

struct XPathObjFree {
    void operator()(xmlXPathObject* obj) const { xmlXPathFreeObject(obj); }
};
using XPathObj = std::unique_ptr<xmlXPathObject, XPathObjFree>;

struct XPathCtxFree {
    void operator()(xmlXPathContext* ctx) const { xmlXPathFreeContext(ctx); }
};
using XPathCtx = std::unique_ptr<xmlXPathContext, XPathCtxFree>;

// An XPath context over `doc` and its root element; null (with the message) when either fails.
XPathCtx OpenContext(xmlDoc* doc, const char* noRootMessage, xmlNode*& root)
{
    XPathCtx ctx(xmlXPathNewContext(doc));
    if (!ctx) {
        XML_LOG(LOG_LEVEL_DEBUG, "Error: unable to create new XPath context.\n");
        return nullptr;
    }
    root = xmlDocGetRootElement(doc);
    if (!root) {
        XML_LOG(LOG_LEVEL_DEBUG, "%s", noRootMessage);
        return nullptr;
    }
    return ctx;
}

// Evaluates in a prepared context; null (with the message) when nothing matches.
xmlXPathObject* Evaluate(xmlXPathContext* ctx, const char* xpath)
{
    xmlXPathObject* obj = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
    if (!obj) {
        XML_LOG(LOG_LEVEL_DEBUG, "Error: unable to evaluate xpath expression %s.\n", xpath);
        return nullptr;
    }
    if (!obj->nodesetval || obj->nodesetval->nodeNr <= 0) {
        XML_LOG(LOG_LEVEL_DEBUG, "Notice: xmlXPathObj is empty.\n");
        xmlXPathFreeObject(obj);
        return nullptr;
    }
    return obj;
}

// The tree nodes of a result in document order (namespace nodes of a result are copies of
// another shape and are left out).
std::vector<xmlNode*> NodesOf(const xmlXPathObject* obj)
{
    std::vector<xmlNode*> nodes;
    if (obj && obj->nodesetval) {
        for (int i = 0; i < obj->nodesetval->nodeNr; ++i) {
            xmlNode* node = obj->nodesetval->nodeTab[i];
            if (node && node->type != XML_NAMESPACE_DECL) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

std::string BuildPath(const std::list<std::string>& keys, const std::string& prefix,
                      const std::string& sep, bool alwaysColon)
{
    std::string path;
    for (const std::string& name : keys) {
        XML_LOG(LOG_LEVEL_DEBUG, "Node: %s\n", name.c_str());
        path += sep;
        if (alwaysColon || !prefix.empty()) {
            path += prefix + ":";
        }
        path += name;
    }
    XML_LOG(LOG_LEVEL_DEBUG, "XPath: %s\n", path.c_str());
    return path;
}

// The nodes a key list matches, with the result that holds them.
struct KeyMatches {
    XPathObj obj;
    std::vector<xmlNode*> nodes;
    std::string path;
};

KeyMatches MatchKeys(xmlDoc* doc, const std::list<std::string>& keys, const std::string& prefix,
                     const char* sep, const std::string& registerAs, bool alwaysColon = false);

// With more than one key, a node counts only below an element named like the next-to-last key.
bool ParentMatches(const xmlNode* node, const std::list<std::string>& keys)
{
    if (keys.size() < 2) {
        return true;
    }
    const std::string& want = *std::next(keys.rbegin());
    const xmlNode* parent = node->parent;
    if (!parent || parent->type != XML_ELEMENT_NODE) {
        return false;
    }
    XML_LOG(LOG_LEVEL_DEBUG, "Parent Name: %s - %s\n", C(parent->name), want.c_str());
    return want == C(parent->name);
}

bool HasElementChild(const xmlNode* node)
{
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            return true;
        }
    }
    return false;
}

bool FirstChildIsElement(const xmlNode* node)
{
    return node->children && node->children->type == XML_ELEMENT_NODE;
}

std::string Escape(const std::string& text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
    return out;
}

const char* const kAttrKey = "_xmlAttr";
const char* const kTextKey = "_xmlNdTxt";

}  // namespace

// ---- XPath evaluation ----

xmlXPathObject* DPXmlUtils::GetNodeSet(xmlDoc* doc, const char* xpath, std::string prefix)
{
    if (!doc || !xpath) {
        XML_LOG(LOG_LEVEL_DEBUG, "Error Null pXmlDoc or XmlPath.\n");
        return nullptr;
    }
    xmlNode* root = nullptr;
    XPathCtx ctx = OpenContext(doc, "Error: unable to get xml root element.\n", root);
    if (!ctx) {
        return nullptr;
    }
    if (root->ns && root->ns->href &&
        (prefix.empty() || xmlXPathRegisterNs(ctx.get(), X(prefix), root->ns->href) != 0)) {
        XML_LOG(LOG_LEVEL_DEBUG, "Error: unable to register xml namespace.\n");
        return nullptr;
    }
    return Evaluate(ctx.get(), xpath);
}

xmlXPathObject* DPXmlUtils::GetNsNodeSet(xmlDoc* doc, std::string xpath, std::string defaultPrefix)
{
    if (!doc || xpath.empty()) {
        XML_LOG(LOG_LEVEL_DEBUG, "Error: Null pXmlDoc or empty strXmlPath.\n");
        return nullptr;
    }
    xmlNode* root = nullptr;
    XPathCtx ctx = OpenContext(doc, "Error: Unable to get xml root element.\n", root);
    if (!ctx) {
        return nullptr;
    }
    std::map<std::string, std::string> prefixByUri;
    for (const xmlNs* ns = root->nsDef; ns; ns = ns->next) {
        if (ns->href) {
            prefixByUri[C(ns->href)] = C(ns->prefix);
        }
    }
    if (root->ns && root->ns->href && !root->ns->prefix && !defaultPrefix.empty()) {
        std::string& mapped = prefixByUri[C(root->ns->href)];
        if (mapped.empty()) {
            mapped = defaultPrefix;
        }
    }
    for (const auto& entry : prefixByUri) {
        if (entry.second.empty() ||
            xmlXPathRegisterNs(ctx.get(), X(entry.second), X(entry.first)) != 0) {
            XML_LOG(LOG_LEVEL_DEBUG, "Warning: unable to register xml namespace[%s:%s].\n",
                    entry.second.c_str(), entry.first.c_str());
        }
    }
    return Evaluate(ctx.get(), xpath.c_str());
}


namespace {

KeyMatches MatchKeys(xmlDoc* doc, const std::list<std::string>& keys, const std::string& prefix,
                     const char* sep, const std::string& registerAs, bool alwaysColon)
{
    KeyMatches m;
    m.path = BuildPath(keys, prefix, sep, alwaysColon);
    m.obj.reset(DPXmlUtils::GetNodeSet(doc, m.path.c_str(), registerAs));
    m.nodes = NodesOf(m.obj.get());
    return m;
}

}  // namespace

int DPXmlUtils::FindXmlKeyVal(xmlDoc* doc, const std::string& xpath, std::string& value)
{
    XPathObj obj(GetNodeSet(doc, xpath.c_str(), "xmlns"));
    const std::vector<xmlNode*> nodes = NodesOf(obj.get());
    if (nodes.empty()) {
        return -1;
    }
    bool had = false;
    std::string text = Take(xmlNodeListGetString(doc, nodes.front()->children, 1), &had);
    if (had) {
        value = text;
    }
    return value.empty() ? 1 : 0;
}

// ---- key lists ----

int DPXmlUtils::FindXmlKeyVal(xmlDoc* doc, std::list<std::string>& keys, std::string& value,
                              std::string prefix, bool absolute)
{
    KeyMatches m = MatchKeys(doc, keys, prefix, absolute ? "/" : "//", prefix);
    std::vector<xmlNode*>& nodes = m.nodes;
    if (nodes.empty()) {
        return -1;
    }
    for (xmlNode* node : nodes) {
        if (!ParentMatches(node, keys)) {
            continue;
        }
        XML_LOG(LOG_LEVEL_DEBUG, "NodeName: %s\n", C(node->name));
        bool had = false;
        std::string text = Take(xmlNodeListGetString(doc, node->children, 1), &had);
        if (had) {
            value = text;
            XML_LOG(LOG_LEVEL_DEBUG, "Get Value: %s\n", value.c_str());
        }
    }
    return value.empty() ? 1 : 0;
}

int DPXmlUtils::FindXmlKeyAttr(xmlDoc* doc, std::list<std::string>& keys, std::string attr,
                               std::string& value, std::string prefix)
{
    value.clear();
    KeyMatches m = MatchKeys(doc, keys, prefix, "//", "xmlns");
    std::vector<xmlNode*>& nodes = m.nodes;
    if (nodes.empty()) {
        return -1;
    }
    for (xmlNode* node : nodes) {
        if (!ParentMatches(node, keys) || node->type != XML_ELEMENT_NODE) {
            continue;
        }
        XML_LOG(LOG_LEVEL_DEBUG, "Get [%s] Attr [%s]\n", C(node->name), attr.c_str());
        bool had = false;
        std::string text = Take(xmlGetProp(node, X(attr)), &had);
        if (had) {
            value = text;
            XML_LOG(LOG_LEVEL_DEBUG, "Get Attr: %s\n", value.c_str());
        }
    }
    return value.empty() ? 1 : 0;
}

int DPXmlUtils::FindXmlKeyLst(xmlDoc* doc, std::list<std::string>& keys,
                              std::list<std::string>& values, const std::string& prefix,
                              bool keepEmpty)
{
    KeyMatches m = MatchKeys(doc, keys, prefix, "//", "xmlns");
    std::vector<xmlNode*>& nodes = m.nodes;
    if (nodes.empty()) {
        return -1;
    }
    for (xmlNode* node : nodes) {
        XML_LOG(LOG_LEVEL_DEBUG, "Get [%s] Value.\n", C(node->name));
        bool had = false;
        std::string text = Take(xmlNodeListGetString(doc, node->children, 1), &had);
        if (had) {
            XML_LOG(LOG_LEVEL_DEBUG, "Get [%s] content.\n", C(node->name));
            XML_LOG(LOG_LEVEL_DEBUG, "pValue = %s\n", text.c_str());
            values.push_back(text);
        } else if (keepEmpty) {
            values.push_back("");
        }
    }
    return 0;
}

int DPXmlUtils::ModXmlParam(xmlDoc* doc, std::list<std::string>& keys, std::string text,
                            bool absolute, std::string prefix)
{
    KeyMatches m = MatchKeys(doc, keys, prefix, absolute ? "/" : "//", "xmlns");
    std::vector<xmlNode*>& nodes = m.nodes;
    if (nodes.empty()) {
        return -1;
    }
    // Backwards through document order: replacing an element's content frees the elements
    // below it, and a matching one among them must have been visited before.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        xmlNode* node = *it;
        xmlNode* first = node->children;
        if (!first) {
            continue;  // <a/>: nothing to replace
        }
        const std::string old = Take(xmlNodeGetContent(first));
        if (first->type == XML_ELEMENT_NODE) {
            // Setting an element's content parses entities; give it the text as text.
            xmlNodeSetContent(first, nullptr);
            xmlNodeAddContent(first, X(text));
        } else {
            xmlNodeSetContent(first, X(text));
        }
        XML_LOG(LOG_LEVEL_DEBUG, "set keyowrd: %s to %s\n", old.c_str(), text.c_str());
    }
    return 0;
}

int DPXmlUtils::AddXmlParam(xmlDoc* doc, std::list<std::string>& keys, bool anywhere,
                            std::string prefix)
{
    const std::string sep = anywhere ? "//" : "/";
    const std::string pfx = prefix.empty() ? "" : prefix + ":";
    std::string parentPath;
    for (const std::string& name : keys) {
        const std::string path = parentPath + sep + pfx + name;
        XPathObj found(GetNodeSet(doc, path.c_str(), "xmlns"));
        if (NodesOf(found.get()).empty()) {
            XML_LOG(LOG_LEVEL_DEBUG, "Cannot find %s.\n", path.c_str());
            if (parentPath.empty()) {
                return -1;
            }
            XPathObj parents(GetNodeSet(doc, parentPath.c_str(), "xmlns"));
            const std::vector<xmlNode*> nodes = NodesOf(parents.get());
            if (nodes.empty() || nodes.front()->type != XML_ELEMENT_NODE) {
                return -1;
            }
            xmlNode* parent = nodes.front();
            XML_LOG(LOG_LEVEL_DEBUG, "Insert node %s.\n", name.c_str());
            if (!xmlNewTextChild(parent, parent->ns, X(name), X(""))) {
                XML_LOG(LOG_LEVEL_DEBUG, "Insert child failed.\n");
                return -1;
            }
        }
        parentPath = path;
    }
    return 0;
}

int DPXmlUtils::DelXmlNode(xmlDoc* doc, std::list<std::string>& keys, bool absolute,
                           std::string prefix)
{
    KeyMatches m = MatchKeys(doc, keys, prefix, absolute ? "/" : "//", "xmlns", true);
    std::vector<xmlNode*>& nodes = m.nodes;
    if (nodes.empty()) {
        XML_LOG(LOG_LEVEL_DEBUG, "Cannot find %s.\n", m.path.c_str());
        return -1;
    }
    // Backwards through document order: a matching descendant goes before its matching
    // ancestor, so no node is freed twice.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        xmlUnlinkNode(*it);
        xmlFreeNode(*it);
    }
    return 0;
}

// ---- node walks ----

std::string DPXmlUtils::GetNodeContent(xmlNode* node)
{
    return node ? Take(xmlNodeGetContent(node)) : "";
}

std::string DPXmlUtils::EscapeXml(const std::string& text, bool attribute)
{
    return Escape(text, attribute);
}

std::string DPXmlUtils::GetNodeProp(xmlNode* node, std::string name)
{
    return node ? Take(xmlGetProp(node, X(name))) : "";
}

void DPXmlUtils::ParseToKeyList(std::list<std::string>& keys, std::string path)
{
    size_t pos = 0;
    for (size_t slash; (slash = path.find('/', pos)) != std::string::npos; pos = slash + 1) {
        keys.push_back(path.substr(pos, slash - pos));
    }
    if (pos < path.size()) {
        keys.push_back(path.substr(pos));
    }
}

int DPXmlUtils::GetXmlNodeVal(xmlNode* node, std::list<std::string> path, std::string& value)
{
    if (!node || path.empty()) {
        value.clear();
        return -1;
    }
    xmlNode* cur = node;
    for (const std::string& name : path) {
        xmlNode* next = nullptr;
        for (xmlNode* c = cur->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE && name == C(c->name)) {
                next = c;
                break;
            }
        }
        if (!next) {
            value.clear();
            return -1;
        }
        cur = next;
    }
    value = GetNodeContent(cur);
    return 0;
}

int DPXmlUtils::FindXmlNodeKeyVal(xmlNode* node, const std::string& path, std::string& value,
                                  std::string seps)
{
    if (!node || path.empty()) {
        value.clear();
        return -1;
    }
    return GetXmlNodeVal(node, String2StrList(path, seps), value);
}

xmlNode* DPXmlUtils::GetXmlSubNode(xmlNode* src, xmlNode* dst)
{
    if (!dst) {
        return nullptr;
    }
    xmlNode* last = dst;
    for (xmlNode* n = src; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || !n->name) {
            continue;
        }
        if (FirstChildIsElement(n)) {
            xmlNode* child = xmlNewChild(dst, nullptr, n->name, nullptr);
            if (!child) {
                XML_LOG(LOG_LEVEL_INFO, "Cannot insert child <%s>.\n", C(n->name));
                return nullptr;
            }
            last = GetXmlSubNode(n->children, child);
            if (!last) {
                return nullptr;
            }
            continue;
        }
        const std::string text = GetNodeContent(n);
        if (text.empty()) {
            continue;
        }
        xmlNode* child = xmlNewTextChild(dst, nullptr, n->name, X(text));
        if (!child) {
            XML_LOG(LOG_LEVEL_INFO, "Cannot insert child <%s>.\n", C(n->name));
            return nullptr;
        }
        last = child;
    }
    return last;
}

xmlNode* DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(xmlNode* src, xmlNode* dst,
                                                    std::string attrName, std::string attrValue)
{
    if (!src || !dst || !src->name) {
        XML_LOG(LOG_LEVEL_INFO, "Add source node to target node failed.\n");
        return nullptr;
    }
    std::string text;
    if (!HasElementChild(src)) {
        text = GetNodeContent(src);
        if (text.empty()) {
            XML_LOG(LOG_LEVEL_INFO, "Get content failed.\n");
        }
    }
    xmlNode* node = xmlNewTextChild(dst, nullptr, src->name, X(text));
    if (!node) {
        XML_LOG(LOG_LEVEL_INFO, "Add source node to target node failed.\n");
        return nullptr;
    }
    if (!xmlSetProp(node, X(attrName), X(attrValue))) {
        XML_LOG(LOG_LEVEL_INFO, "Set attribute %s to %s failed.\n", attrName.c_str(),
                attrValue.c_str());
        return nullptr;
    }
    return GetXmlSubNode(src->children, node);
}

// ---- JSON form ----

Json::Value DPXmlUtils::XmlNodeToJson(xmlNode* const& first)
{
    if (!first) {
        return Json::Value();
    }
    Json::Value result(Json::objectValue);
    for (xmlNode* n = first; n; n = n->next) {
        Json::Value value;
        if (FirstChildIsElement(n)) {
            xmlNode* const children = n->children;
            value = XmlNodeToJson(children);
        } else {
            value = GetNodeContent(n);
        }
        AppendAttr(n, value);
        AppendData(value, result[C(n->name)]);
    }
    return result;
}

void DPXmlUtils::AppendAttr(xmlNode* const& node, Json::Value& value)
{
    if (!node || node->type != XML_ELEMENT_NODE) {
        return;
    }
    Json::Value attrs(Json::objectValue);
    for (xmlAttr* a = node->properties; a; a = a->next) {
        bool had = false;
        std::string text = Take(xmlNodeListGetString(node->doc, a->children, 1), &had);
        if (had && a->name) {
            attrs[C(a->name)] = text;
        }
    }
    if (attrs.empty()) {
        return;
    }
    if (value.isObject()) {
        value[kAttrKey] = attrs;
        return;
    }
    attrs[kTextKey] = value;
    Json::Value wrapped(Json::objectValue);
    wrapped[kAttrKey] = attrs;
    value = wrapped;
}

void DPXmlUtils::AppendData(const Json::Value& value, Json::Value& slot)
{
    if (slot.empty()) {
        slot = value;
    } else if (slot.isArray()) {
        slot.append(value);
    } else {
        Json::Value array(Json::arrayValue);
        array.append(slot);
        array.append(value);
        slot = array;
    }
}

std::string DPXmlUtils::ExtractJsonXmlAttr(Json::Value& value)
{
    if (!value.isObject() || !value.isMember(kAttrKey)) {
        return "";
    }
    const Json::Value attrs = value[kAttrKey];
    value.removeMember(kAttrKey);
    std::string out;
    if (!attrs.isObject()) {
        return out;
    }
    for (const std::string& name : attrs.getMemberNames()) {
        if (name != kTextKey && attrs[name].isString()) {
            out += " " + name + "=\"" + Escape(attrs[name].asString(), true) + "\"";
        }
    }
    return out;
}

std::string DPXmlUtils::JsonNodeToXmlString(Json::Value& value, const std::string& name)
{
    std::string attrs;
    std::string content;
    if (value.isString()) {
        content = Escape(value.asString(), false);
    } else if (value.isArray()) {
        for (Json::Value& element : value) {
            content += JsonNodeToXmlString(element, name);
        }
        return content;
    } else if (value.isObject()) {
        const Json::Value& constValue = value;
        // The attribute holder may be anything a device sent: only an object holds the text.
        const Json::Value& holder = constValue[kAttrKey];  // null when absent
        if (holder.isObject() && holder[kTextKey].isString()) {
            content = Escape(holder[kTextKey].asString(), false);
        }
        attrs = ExtractJsonXmlAttr(value);
        for (const std::string& member : value.getMemberNames()) {
            content += JsonNodeToXmlString(value[member], member);
        }
    }
    if (name.empty()) {
        return content;
    }
    return "<" + name + attrs + ">" + content + "</" + name + ">";
}
