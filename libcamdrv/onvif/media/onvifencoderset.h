// The template-based encoder sets of both media services (video and audio encoder
// configurations): the request document, the choice of the camera's configuration to build on
// among several, the walk over that template's children, the element writers the services
// share and the send. What a service writes its own way (its RateControl, its codec section,
// its Multicast) stays with it.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <initializer_list>
#include <string>

#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifxml.h"
#include "onvif/soap/onvifxmlns.h"
#include "onvif/records/ovfrecordsmedia.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifservicebase.h"
#include "owdebuglog.h"

namespace OnvifEncoderSet {

#define ESLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

// A new child element holding `text` (escaped) in its parent's namespace; `schema` makes the
// ONVIF schema namespace its default namespace instead. Null when it cannot be added.
inline xmlNodePtr AddEl(xmlNodePtr parent, const std::string& name, const std::string& text, bool schema)
{
    auto x = [](const char* s) { return reinterpret_cast<const xmlChar*>(s); };
    xmlNodePtr node = parent ? xmlNewTextChild(parent, nullptr, x(name.c_str()), x(text.c_str())) : nullptr;
    if (node && schema) {
        xmlNsPtr ns = xmlNewNs(node, x(OnvifNs::kSchema), nullptr);
        if (!ns) {
            return nullptr;
        }
        xmlSetNs(node, ns);
    }
    return node;
}

// Copies a template Multicast under the configuration being built: Port, TTL, AutoStart and
// an Address of Type and IPv4Address only. False (logged) when an element cannot be added.
inline bool CopyMulticast(xmlNodePtr templ, xmlNodePtr confEl)
{
    xmlNodePtr mc = AddEl(confEl, "Multicast", "", true);
    if (!mc) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <Multicast> failed.\n");
        return false;
    }
    for (xmlNodePtr g = OnvifXml::FirstElement(templ->children); g; g = OnvifXml::NextElement(g)) {
        const std::string sub = OnvifXml::LocalName(g);
        if (sub == "Port" || sub == "TTL" || sub == "AutoStart") {
            if (!AddEl(mc, sub, OnvifReply::NodeText(g), false)) {
                ESLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", sub.c_str());
                return false;
            }
        } else if (sub == "Address") {
            xmlNodePtr addr = AddEl(mc, "Address", "", false);
            if (!addr) {
                ESLOG(LOG_LEVEL_INFO, "Insert child <Address> failed.\n");
                return false;
            }
            for (xmlNodePtr a = OnvifXml::FirstElement(g->children); a; a = OnvifXml::NextElement(a)) {
                const std::string an = OnvifXml::LocalName(a);
                if ((an == "Type" || an == "IPv4Address") && !AddEl(addr, an, OnvifReply::NodeText(a), false)) {
                    ESLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", an.c_str());
                    return false;
                }
            }
        }
    }
    return true;
}

// The documents and node set of one template-based set (the request, the camera's current
// configurations and their selection, the reply), freed together.
struct SetDocs {
    xmlDocPtr request = nullptr;
    xmlDocPtr current = nullptr;
    xmlXPathObjectPtr currentSet = nullptr;
    xmlDocPtr reply = nullptr;
    SetDocs() = default;
    SetDocs(const SetDocs&) = delete;
    SetDocs& operator=(const SetDocs&) = delete;
    ~SetDocs()
    {
        if (currentSet) {
            xmlXPathFreeObject(currentSet);
        }
        xmlFreeDoc(request);
        xmlFreeDoc(current);
        xmlFreeDoc(reply);
    }
};

// The configuration of `token` among the template nodes, else the last one (a node without
// token is logged and passed over).
inline xmlNodePtr TemplateByToken(xmlXPathObjectPtr set, const std::string& token)
{
    xmlNodePtr found = nullptr;
    OnvifReply::ForEachNode(set, [&](xmlNodePtr n) {
        std::string tok;
        if (OnvifXml::GetNodeAttr(n, "token", tok) != ONVIF_ELEMENT_OK) {
            ESLOG(LOG_LEVEL_INFO, "Get token failed.\n");
        } else if (tok == token) {
            found = n;
            return false;
        }
        return true;
    });
    return found ? found : set->nodesetval->nodeTab[set->nodesetval->nodeNr - 1];
}

// The request document of a set of `op` into `docs.request`: the envelope with the token
// parsed, its `op` element in `ns` and under it a Configuration with the token, in the same
// namespace. False (logged) when a step fails.
inline bool Begin(OnvifServiceBase& client, const std::string& op, const std::string& token, const char* ns,
                  SetDocs& docs, xmlNodePtr& setEl, xmlNodePtr& confEl)
{
    auto log = [](const std::string& msg) { ESLOG(LOG_LEVEL_INFO, "%s\n", msg.c_str()); };
    const std::string env = client.GenSOAPMsg("<" + op + "></" + op + ">", true, "");
    xmlDocPtr doc = env.empty() ? nullptr
                                : xmlReadMemory(env.data(), static_cast<int>(env.size()), nullptr, "UTF-8",
                                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        log("XML doc generate error!");
        return false;
    }
    docs.request = doc;
    setEl = nullptr;
    if (xmlXPathObjectPtr s = client.GetXmlNodeSet(doc, "//" + op)) {
        setEl = s->nodesetval->nodeTab[0];
        xmlXPathFreeObject(s);
    }
    xmlNsPtr opNs = setEl ? xmlNewNs(setEl, reinterpret_cast<const xmlChar*>(ns), nullptr) : nullptr;
    if (!opNs) {
        log(setEl ? "Set attribute xmlns failed." : "Cannot find <" + op + ">.");
        return false;
    }
    xmlSetNs(setEl, opNs);
    confEl = client.InsertChildWithAttr("", setEl, "Configuration", "token", token);
    if (!confEl) {
        log("Cannot insert child <Configuration>.");
        return false;
    }
    xmlSetNs(confEl, opNs);
    return true;
}

// A template child that takes the record's text.
struct Value {
    const char* name;
    const std::string* text;
};

// What a service's own writer made of a template child.
enum class Step { Written, Failed, NotMine };

// Walks the template's child elements in document order and writes each under `confEl`: a
// name of `copied` with the camera's text, a name of `values` with the record's text (both in
// the schema namespace; "Insert child <%s> failed." when one cannot be added), Multicast with
// `multicast(child, confEl)` and any other through `other(name, child)`; both of these log
// their own failures. A child nobody writes is left out. False at the first failure.
template <typename Multicast, typename Other>
bool WriteFromTemplate(xmlNodePtr templ, xmlNodePtr confEl, std::initializer_list<const char*> copied,
                       std::initializer_list<Value> values, Multicast multicast, Other other)
{
    for (xmlNodePtr t = OnvifXml::FirstElement(templ->children); t; t = OnvifXml::NextElement(t)) {
        const std::string name = OnvifXml::LocalName(t);
        const std::string* text = nullptr;
        bool copy = false;
        for (const char* c : copied) {
            copy = copy || name == c;
        }
        for (const Value& v : values) {
            text = name == v.name ? v.text : text;
        }
        if (copy || text) {
            if (!AddEl(confEl, name, text ? *text : OnvifReply::NodeText(t), true)) {
                ESLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", name.c_str());
                return false;
            }
        } else if (name == "Multicast") {
            if (!multicast(t, confEl)) {
                return false;
            }
        } else if (other(name, t) == Step::Failed) {
            return false;
        }
    }
    return true;
}

// For a set without children of its own kind.
inline Step NoOther(const std::string&, xmlNodePtr) { return Step::NotMine; }

// The Resolution of a video encoder set: the record's width and height.
inline Step WriteResolution(xmlNodePtr confEl, const OVF_MED_VDO_RESO& reso)
{
    xmlNodePtr r = AddEl(confEl, "Resolution", "", true);
    if (!r) {
        ESLOG(LOG_LEVEL_INFO, "Cannot insert child <Resolution>.\n");
        return Step::Failed;
    }
    if (!AddEl(r, "Width", reso.Width, false)) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <Width> failed.\n");
        return Step::Failed;
    }
    if (!AddEl(r, "Height", reso.Height, false)) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <Height> failed.\n");
        return Step::Failed;
    }
    return Step::Written;
}

// The BitrateLimit under a set's RateControl: the record's, or when the record has none the
// camera's (`templ`, kept in the record).
inline bool WriteBitrateLimit(xmlNodePtr rc, xmlNodePtr templ, std::string& bitrate)
{
    if (bitrate.empty() && OnvifXml::GetNodeContent(templ, bitrate) != ONVIF_ELEMENT_OK) {
        ESLOG(LOG_LEVEL_NOTICE, "Failed to get node content of BitrateLimit.\n");
    }
    if (!AddEl(rc, "BitrateLimit", bitrate, false)) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <BitrateLimit> failed.\n");
        return false;
    }
    return true;
}

// ForcePersistence "true" as the last child of the set element (the Media service's sets keep
// what they write over a restart).
inline bool AddForcePersistence(xmlNodePtr setEl)
{
    if (!AddEl(setEl, "ForcePersistence", "true", false)) {
        ESLOG(LOG_LEVEL_INFO, "Cannot insert child <ForcePersistence>.\n");
        return false;
    }
    return true;
}

// Sends the built request document; a failure is logged with `failFmt` (one %d for the result)
// at `level`, under the name of the set operation `func`. The send's result.
inline int Send(OnvifServiceBase& client, SetDocs& docs, const char* func, LOG_LEVEL level, const char* failFmt)
{
    const int ret = client.SendSOAPMsg(docs.request, docs.reply);
    if (ret != RET_ONVIFSOAP_SUCCESS && ChkLogLevel(LOG_CATEG_DEVICE_API, level)) {
        OWPrintf(DEVICE_LOG, Enum2String<LOG_CATEG>(LOG_CATEG_DEVICE_API), Enum2String<LOG_LEVEL>(level),
                 OWFileBaseName(__FILE__), __LINE__, func, failFmt, ret);
    }
    return ret;
}

#undef ESLOG

}  // namespace OnvifEncoderSet
