#include "onvif/soap/onvifxml.h"

#include <libxml/xpathInternals.h>

#include <cstring>

#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define XLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace OnvifXml {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return X(s.c_str()); }

// Whitespace-only text (the indentation of a pretty-printed reply).
bool IsBlankText(xmlNodePtr node)
{
    return node && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) &&
           xmlIsBlankNode(node);
}

// First selected node of an expression, or null; the result object is freed.
xmlNodePtr FirstNode(xmlDocPtr doc, const std::string& path, bool ptzVer10)
{
    xmlXPathObjectPtr obj = GetXmlNodeSet(doc, path, ptzVer10);
    if (!obj) {
        return nullptr;
    }
    xmlNodePtr node = obj->nodesetval->nodeTab[0];
    xmlXPathFreeObject(obj);
    return node;
}

// The checks of the by-path operations: 1 null document, 2 empty expression, else 0.
int CheckDocPath(xmlDocPtr doc, const std::string& path)
{
    if (!doc) {
        XLOG(LOG_LEVEL_INFO, "NULL xml doc.\n");
        return 1;
    }
    if (path.empty()) {
        XLOG(LOG_LEVEL_INFO, "Empty path.\n");
        return 2;
    }
    return 0;
}

// The first selected node; logs when there is none.
xmlNodePtr FindFirst(xmlDocPtr doc, const std::string& path, bool ptzVer10)
{
    xmlNodePtr node = FirstNode(doc, path, ptzVer10);
    if (!node) {
        XLOG(LOG_LEVEL_INFO, "Cannot find node set. path = %s\n", path.c_str());
    }
    return node;
}

// An attribute's value (matched by name, whatever its namespace); false when absent.
bool ReadAttr(xmlNodePtr node, const std::string& name, std::string& out)
{
    xmlChar* value = xmlGetProp(node, X(name));
    if (!value) {
        return false;
    }
    out = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return true;
}

// Sets (creates or replaces) an attribute; logs and answers false when libxml2 refuses.
bool SetAttr(xmlNodePtr node, const std::string& name, const std::string& value)
{
    if (!xmlSetProp(node, X(name), X(value))) {
        XLOG(LOG_LEVEL_INFO, "Set attribute %s to %s failed.\n", name.c_str(), value.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RegistNs(xmlXPathContextPtr ctx, bool ptzVer10)
{
    const struct {
        const char* prefix;
        const char* uri;
    } fixed[] = {
        {"soapenv", OnvifNs::kSoapEnv},
        {"tev", OnvifNs::kEvents},
        {"timg", OnvifNs::kImaging},
        {"tds", OnvifNs::kDevice},
        {"trt", OnvifNs::kMedia},
        {"tr2", OnvifNs::kMedia2},
        {"tptz", ptzVer10 ? OnvifNs::kPtz10 : OnvifNs::kPtz20},
        {"tmd", OnvifNs::kDeviceIo},
        {"trc", OnvifNs::kRecording},
        {"tse", OnvifNs::kSearch},
        {"trp", OnvifNs::kReplay},
        {"tt", OnvifNs::kSchema},
        {"wsse", OnvifNs::kWsse},
        {"tnshik", OnvifNs::kEvents},
    };
    for (const auto& ns : fixed) {
        if (!ctx || xmlXPathRegisterNs(ctx, X(ns.prefix), X(ns.uri)) != 0) {
            XLOG(LOG_LEVEL_INFO, "Error: unable to register xml namespace <%s>.\n", ns.prefix);
            return 5;
        }
    }
    return 0;
}

xmlXPathObjectPtr GetXmlNodeSet(xmlDocPtr doc, const std::string& path, bool ptzVer10)
{
    xmlXPathContextPtr ctx = doc ? xmlXPathNewContext(doc) : nullptr;
    if (!ctx) {
        XLOG(LOG_LEVEL_INFO, "Error: unable to create new XPath context.\n");
        return nullptr;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) {
        XLOG(LOG_LEVEL_INFO, "Error: unable to get xml root element.\n");
        xmlXPathFreeContext(ctx);
        return nullptr;
    }
    // The root's own prefixed declarations. A default namespace (no prefix) cannot be named
    // in XPath 1.0 and is simply not registered; the fixed prefixes below still match it.
    for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next) {
        if (!ns->prefix || !ns->href) {
            continue;
        }
        if (xmlXPathRegisterNs(ctx, ns->prefix, ns->href) != 0) {
            XLOG(LOG_LEVEL_INFO, "Error: unable to register xml namespace.\n");
            xmlXPathFreeContext(ctx);
            return nullptr;
        }
    }
    if (RegistNs(ctx, ptzVer10) != 0) {
        XLOG(LOG_LEVEL_INFO, "Error: unable to register xml namespace for ONVIF.\n");
        xmlXPathFreeContext(ctx);
        return nullptr;
    }
    xmlXPathObjectPtr obj = xmlXPathEvalExpression(X(path), ctx);
    if (!obj) {
        XLOG(LOG_LEVEL_INFO, "Error: unable to evaluate xpath expression %s.\n", path.c_str());
    }
    xmlXPathFreeContext(ctx);
    if (!obj) {
        return nullptr;
    }
    if (!obj->nodesetval || obj->nodesetval->nodeNr <= 0) {
        XLOG(LOG_LEVEL_DEBUG, "Notice: xmlXPathObj is empty. path = %s\n", path.c_str());
        xmlXPathFreeObject(obj);
        return nullptr;
    }
    return obj;
}

std::string GetRelativeLocalNamePath(const std::string& path, const std::string& seps)
{
    std::string out;
    if (path.empty() || seps.empty()) {
        return out;
    }
    size_t pos = 0;
    while (pos < path.size()) {
        const size_t end = path.find_first_of(seps, pos);
        const std::string piece = path.substr(pos, end == std::string::npos ? end : end - pos);
        if (!piece.empty()) {
            out += "//*[local-name() = '" + piece + "']";
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return out;
}

int GetNodeContent(xmlNodePtr node, std::string& out)
{
    if (!node) {
        XLOG(LOG_LEVEL_INFO, "NULL xml node.\n");
        return 1;
    }
    out.clear();
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) {
        XLOG(LOG_LEVEL_INFO, "Get node content failed.\n");
        return 5;
    }
    out = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return 0;
}

int GetFirstSubNodeContent(xmlNodePtr node, std::string& out)
{
    if (!node) {
        XLOG(LOG_LEVEL_INFO, "NULL xml node.\n");
        return 1;
    }
    out.clear();
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (IsBlankText(child)) {
            continue;  // indentation between the children
        }
        xmlNodePtr sub = child->children;
        while (IsBlankText(sub) && sub->next) {
            sub = sub->next;
        }
        if (!sub) {
            XLOG(LOG_LEVEL_DEBUG, "Empty sub-node.\n");
            continue;
        }
        if (GetNodeContent(sub, out) == 0) {
            return 0;
        }
    }
    return 5;
}

int GetNodeAttr(xmlNodePtr node, const std::string& name, std::string& out)
{
    if (!node) {
        XLOG(LOG_LEVEL_INFO, "NULL xml node.\n");
        return 1;
    }
    out.clear();
    if (!ReadAttr(node, name, out)) {
        XLOG(LOG_LEVEL_INFO, "Get node attr %s failed.\n", name.c_str());
        return 5;
    }
    return 0;
}

int GetNodeContentByPath(xmlDocPtr doc, const std::string& path, std::string& out, bool ptzVer10)
{
    if (const int ret = CheckDocPath(doc, path)) {
        return ret;
    }
    out.clear();
    xmlNodePtr node = FindFirst(doc, path, ptzVer10);
    if (!node) {
        return 5;
    }
    if (GetNodeContent(node, out) != 0) {
        XLOG(LOG_LEVEL_INFO, "Cannot get node content.\n");
        return 5;
    }
    return 0;
}

int GetNodeAttrByPath(xmlDocPtr doc, const std::string& path, const std::string& name,
                      std::string& out, bool ptzVer10)
{
    if (const int ret = CheckDocPath(doc, path)) {
        return ret;
    }
    if (name.empty()) {
        XLOG(LOG_LEVEL_INFO, "Empty attribute.\n");
        return 3;
    }
    out.clear();
    xmlNodePtr node = FindFirst(doc, path, ptzVer10);
    if (!node) {
        return 5;
    }
    if (!ReadAttr(node, name, out)) {
        XLOG(LOG_LEVEL_INFO, "Cannot get attribute content. attr = %s\n", name.c_str());
        return 5;
    }
    return 0;
}

int SetNodeAttrByPath(xmlDocPtr doc, const std::string& path, const std::string& name,
                      const std::string& value, bool ptzVer10)
{
    if (const int ret = CheckDocPath(doc, path)) {
        return ret;
    }
    xmlNodePtr node = FindFirst(doc, path, ptzVer10);
    if (!node) {
        return 5;
    }
    return SetAttr(node, name, value) ? 0 : 5;
}

xmlNodePtr InsertChildWithAttr(const std::string& content, xmlNodePtr parent,
                               const std::string& name, const std::string& attrName,
                               const std::string& attrValue)
{
    xmlNodePtr child = parent ? xmlNewTextChild(parent, nullptr, X(name), X(content)) : nullptr;
    if (!child) {
        XLOG(LOG_LEVEL_INFO, "Add source node to target node failed.\n");
        return nullptr;
    }
    return SetAttr(child, attrName, attrValue) ? child : nullptr;
}

xmlNodePtr InsertChildByPath(xmlDocPtr doc, const std::string& path, xmlNodePtr parent,
                             const std::string& name, bool ptzVer10)
{
    xmlNodePtr src = FirstNode(doc, path, ptzVer10);
    if (!src) {
        XLOG(LOG_LEVEL_INFO, "Cannot find source path.\n");
        return nullptr;
    }
    std::string content;
    GetNodeContent(src, content);
    xmlNodePtr child = parent ? xmlNewTextChild(parent, nullptr, X(name), X(content)) : nullptr;
    if (!child) {
        XLOG(LOG_LEVEL_INFO, "Add source node to target node failed.\n");
    }
    return child;
}

xmlNodePtr InsertChildByPathWithAttr(xmlDocPtr doc, const std::string& path, xmlNodePtr parent,
                                     const std::string& name, const std::string& attrName,
                                     const std::string& attrValue, bool ptzVer10)
{
    xmlNodePtr child = InsertChildByPath(doc, path, parent, name, ptzVer10);
    if (!child) {
        return nullptr;
    }
    return SetAttr(child, attrName, attrValue) ? child : nullptr;
}

xmlNodePtr InsertChildByNodeWithAttr(xmlNodePtr src, xmlNodePtr target, const std::string& name,
                                     const std::string& attrName, const std::string& attrValue)
{
    std::string content;
    if (GetNodeContent(src, content) != 0) {
        XLOG(LOG_LEVEL_INFO, "Get <%s> content failed.\n", name.c_str());
        return nullptr;
    }
    xmlNodePtr child = target ? xmlNewTextChild(target, nullptr, X(name), X(content)) : nullptr;
    if (!child) {
        XLOG(LOG_LEVEL_INFO, "Add source node to target node failed.\n");
        return nullptr;
    }
    if (!attrName.empty() && !SetAttr(child, attrName, attrValue)) {
        return nullptr;
    }
    return child;
}

std::string LocalName(xmlNodePtr node)
{
    return (node && node->name) ? reinterpret_cast<const char*>(node->name) : "";
}

xmlNodePtr FirstElement(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE) {
        node = node->next;
    }
    return node;
}

xmlNodePtr NextElement(xmlNodePtr node) { return node ? FirstElement(node->next) : nullptr; }

}  // namespace OnvifXml

void GetPathPortFromUrl(std::string url, std::string& path, std::string& port)
{
    size_t pos = url.find("://");
    if (url.empty() || pos == std::string::npos) {
        return;
    }
    std::string rest = url.substr(pos + 3);
    // User information ends at the last "@" before the path starts.
    const size_t slashAt = rest.find('/');
    const size_t at = rest.rfind('@', slashAt == std::string::npos ? std::string::npos : slashAt);
    if (at != std::string::npos && (slashAt == std::string::npos || at < slashAt)) {
        rest = rest.substr(at + 1);
    }
    // A bracketed IPv6 literal holds colons of its own: look for the port after the "]".
    size_t from = 0;
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close != std::string::npos) {
            from = close + 1;
        }
    }
    const size_t slash = rest.find('/', from);
    size_t colon = rest.find(':', from);
    if (colon != std::string::npos && slash != std::string::npos && colon > slash) {
        colon = std::string::npos;  // a colon in the path is no port separator
    }
    path = slash == std::string::npos ? std::string() : rest.substr(slash);
    if (colon == std::string::npos) {
        port.clear();
    } else {
        port = rest.substr(colon + 1, slash == std::string::npos ? std::string::npos
                                                                  : slash - colon - 1);
    }
}
