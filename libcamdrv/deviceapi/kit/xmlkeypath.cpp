// Local-name key paths over libxml2 documents.
#include "deviceapi/kit/xmlkeypath.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace kit {

namespace {

bool IsNamed(xmlNode* node, const std::string& name)
{
    return node && node->type == XML_ELEMENT_NODE && !name.empty() && node->name &&
           name == reinterpret_cast<const char*>(node->name);
}

void Descendants(xmlNode* node, const std::string& name, std::vector<xmlNode*>& out)
{
    for (xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (IsNamed(c, name)) {
            out.push_back(c);
        }
        Descendants(c, name, out);
    }
}

std::vector<xmlNode*> FindAnywhere(xmlDoc* doc, const std::vector<std::string>& names)
{
    std::vector<xmlNode*> found;
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root || names.empty()) {
        return found;
    }
    if (IsNamed(root, names[0])) {
        found.push_back(root);
    }
    Descendants(root, names[0], found);
    for (size_t i = 1; i < names.size() && !found.empty(); ++i) {
        std::vector<xmlNode*> next;
        for (xmlNode* n : found) {
            std::vector<xmlNode*> under;
            Descendants(n, names[i], under);
            for (xmlNode* u : under) {
                bool seen = false;
                for (xmlNode* x : next) {
                    seen = seen || x == u;
                }
                if (!seen) {
                    next.push_back(u);
                }
            }
        }
        found.swap(next);
    }
    return found;
}

}  // namespace

xmlNode* XmlChild(xmlNode* parent, const std::string& name)
{
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next) {
        if (IsNamed(c, name)) {
            return c;
        }
    }
    return nullptr;
}

std::vector<xmlNode*> XmlChildren(xmlNode* parent, const std::string& name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next) {
        if (IsNamed(c, name)) {
            found.push_back(c);
        }
    }
    return found;
}

std::vector<std::string> SplitXmlKey(const std::string& key)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t slash; (slash = key.find('/', start)) != std::string::npos; start = slash + 1) {
        names.push_back(key.substr(start, slash - start));
    }
    if (start < key.size()) {
        names.push_back(key.substr(start));
    }
    return names;
}

std::vector<xmlNode*> XmlFindAbsolute(xmlDoc* doc, const std::string& key)
{
    const std::vector<std::string> names = SplitXmlKey(key);
    std::vector<xmlNode*> found;
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (names.empty() || !IsNamed(root, names[0])) {
        return found;
    }
    found.push_back(root);
    for (size_t i = 1; i < names.size() && !found.empty(); ++i) {
        std::vector<xmlNode*> next;
        for (xmlNode* n : found) {
            for (xmlNode* c = n->children; c; c = c->next) {
                if (IsNamed(c, names[i])) {
                    next.push_back(c);
                }
            }
        }
        found.swap(next);
    }
    return found;
}

std::vector<xmlNode*> XmlFindAnywhere(xmlDoc* doc, const std::string& key)
{
    return FindAnywhere(doc, SplitXmlKey(key));
}

std::string XmlText(xmlNode* node)
{
    if (!node) {
        return "";
    }
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

bool XmlHasText(xmlNode* node)
{
    return !XmlText(node).empty();
}

void XmlSetText(xmlNode* node, const std::string& text)
{
    if (!node) {
        return;
    }
    xmlChar* escaped = xmlEncodeSpecialChars(node->doc, reinterpret_cast<const xmlChar*>(text.c_str()));
    xmlNodeSetContent(node, escaped);
    xmlFree(escaped);
}

std::string XmlAttr(xmlNode* node, const std::string& name)
{
    if (!node) {
        return "";
    }
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name.c_str()));
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

xmlNode* XmlAddKey(xmlDoc* doc, const std::string& key)
{
    const std::vector<std::string> names = SplitXmlKey(key);
    if (names.empty() || FindAnywhere(doc, {names[0]}).empty()) {
        return nullptr;
    }
    for (size_t n = 2; n <= names.size(); ++n) {
        const std::vector<std::string> prefix(names.begin(), names.begin() + static_cast<long>(n));
        if (!FindAnywhere(doc, prefix).empty()) {
            continue;
        }
        const std::vector<std::string> parentKey(names.begin(), names.begin() + static_cast<long>(n - 1));
        const std::vector<xmlNode*> parents = FindAnywhere(doc, parentKey);
        if (parents.empty() || names[n - 1].empty() || !XmlAppendChild(parents.front(), names[n - 1])) {
            return nullptr;
        }
    }
    const std::vector<xmlNode*> found = FindAnywhere(doc, names);
    return found.empty() ? nullptr : found.front();
}

xmlNode* XmlAppendChild(xmlNode* parent, const std::string& name, const std::string& text)
{
    if (!parent || name.empty()) {
        return nullptr;
    }
    xmlNode* child = xmlNewDocNode(parent->doc, parent->ns, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr);
    if (!child) {
        return nullptr;
    }
    xmlAddChild(parent, child);
    if (!text.empty()) {
        XmlSetText(child, text);
    }
    return child;
}

std::string XmlDocText(xmlDoc* doc)
{
    return XmlNodeText(doc ? xmlDocGetRootElement(doc) : nullptr);
}

std::string XmlNodeText(xmlNode* node)
{
    if (!node) {
        return "";
    }
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, node->doc, node, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return out;
}

std::shared_ptr<xmlDoc> XmlOwn(xmlDoc* doc)
{
    return std::shared_ptr<xmlDoc>(doc, [](xmlDoc* d) {
        if (d) {
            xmlFreeDoc(d);
        }
    });
}

std::shared_ptr<xmlDoc> XmlParse(const std::string& text, int options)
{
    std::shared_ptr<xmlDoc> doc = XmlOwn(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | options));
    return doc && xmlDocGetRootElement(doc.get()) ? doc : nullptr;
}

std::shared_ptr<xmlDoc> XmlNewDoc(const std::string& rootName, const std::string& ns, const std::string& version)
{
    std::shared_ptr<xmlDoc> doc = XmlOwn(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* root = doc && !rootName.empty() ? xmlNewDocNode(doc.get(), nullptr, BAD_CAST rootName.c_str(), nullptr)
                                             : nullptr;
    if (!root) {
        return nullptr;
    }
    xmlDocSetRootElement(doc.get(), root);
    if (!version.empty()) {
        xmlNewProp(root, BAD_CAST "version", BAD_CAST version.c_str());
    }
    if (!ns.empty()) {
        xmlSetNs(root, xmlNewNs(root, BAD_CAST ns.c_str(), nullptr));
    }
    return doc;
}

}  // namespace kit
