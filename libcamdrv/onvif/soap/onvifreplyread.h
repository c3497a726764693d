// Readers of ONVIF replies that every service client shares: element children by local name,
// the walk over the nodes an XPath selects, texts and attributes that read "@UNKNOWN@" when the
// camera leaves them out, and the reading of an element's children by a table of parts.
// A camera's reply can be empty, hold unreadable entries or lack optional elements; the walks
// only ever visit the nodes that the XPath selected.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "onvif/soap/onvifxml.h"
#include "owdebuglog.h"

namespace OnvifReply {

// What a capability or field that the camera leaves out or empty reads as.
inline const char* kUnknown = "@UNKNOWN@";

// One attribute of a reply: the element's path, the attribute, where it goes, the line logged
// when it is missing.
struct AttrItem {
    std::string path;
    const char* attr;
    std::string* out;
    const char* failMsg;
};

// Reads each attribute; one that is missing or empty is logged and reads kUnknown.
template <typename Client>
void ReadAttrsOrUnknown(Client& client, xmlDocPtr doc, std::initializer_list<AttrItem> items)
{
    for (const AttrItem& item : items) {
        if (client.GetNodeAttrByPath(doc, item.path, item.attr, *item.out) != 0 || item.out->empty()) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", item.failMsg);
            *item.out = kUnknown;
        }
    }
}

// The text of the first node of `path`; none: `failMsg` is logged and the text reads kUnknown.
template <typename Client>
void ReadTextOrUnknown(Client& client, xmlDocPtr doc, const std::string& path, std::string& out, const char* failMsg)
{
    if (client.GetNodeContentByPath(doc, path, out) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", failMsg);
        out = kUnknown;
    }
}

// First element child of `parent` with that local name (any namespace), or null.
inline xmlNodePtr Child(xmlNodePtr parent, const char* localName)
{
    for (xmlNodePtr c = parent ? OnvifXml::FirstElement(parent->children) : nullptr; c;
         c = OnvifXml::NextElement(c)) {
        if (OnvifXml::LocalName(c) == localName) {
            return c;
        }
    }
    return nullptr;
}

inline std::string NodeText(xmlNodePtr node)
{
    std::string out;
    OnvifXml::GetNodeContent(node, out);
    return out;
}

// Calls `visit(node)` for each node of the set in document order until it returns false.
template <typename Visit>
void ForEachNode(xmlXPathObjectPtr set, Visit visit)
{
    if (!set || !set->nodesetval) {
        return;
    }
    for (int i = 0; i < set->nodesetval->nodeNr; ++i) {
        if (!visit(set->nodesetval->nodeTab[i])) {
            break;
        }
    }
}

// One element child of a reply element: its local name, how it is read (0 when read), the line
// logged when it does not read (none when null) and whether that ends the element's reading.
struct Part {
    const char* name;
    std::function<int(xmlNodePtr)> read;
    const char* failMsg;
    bool fatal;
};

// Reads the element children of `parent` that the parts name, in document order; children of
// other names are passed over. The result of the first fatal part that does not read, else 0.
inline int ReadParts(xmlNodePtr parent, const std::vector<Part>& parts)
{
    for (xmlNodePtr c = OnvifXml::FirstElement(parent->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        for (const Part& p : parts) {
            if (name != p.name) {
                continue;
            }
            const int ret = p.read(c);
            if (ret != 0) {
                if (p.failMsg) {
                    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", p.failMsg);
                }
                if (p.fatal) {
                    return ret;
                }
            }
            break;
        }
    }
    return 0;
}

// Calls `visit(node)` for each node that `path` selects in `doc`, in document order, until it
// returns false, and frees the selection. Nothing selected: `missingFmt` (one %s for the path)
// is logged at info level when given.
template <typename Client, typename Visit>
void ForEachSelected(Client& client, xmlDocPtr doc, const std::string& path, const char* missingFmt, Visit visit)
{
    xmlXPathObjectPtr set = client.GetXmlNodeSet(doc, path);
    if (!set) {
        if (missingFmt) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, missingFmt, path.c_str());
        }
        return;
    }
    ForEachNode(set, visit);
    xmlXPathFreeObject(set);
}

// Appends the text of every node that `path` selects; a node whose text cannot be read is
// passed over (logged with `failMsg` when given).
template <typename Client, typename Cont>
void AppendNodeTexts(Client& client, xmlDocPtr doc, const std::string& path, Cont& out, const char* failMsg)
{
    ForEachSelected(client, doc, path, nullptr, [&](xmlNodePtr node) {
        std::string text;
        if (OnvifXml::GetNodeContent(node, text) == 0) {
            out.push_back(text);
        } else if (failMsg) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", failMsg);
        }
        return true;
    });
}

}  // namespace OnvifReply
