// Helpers of the Media and Media 2 clients (and of the clients that send their records): the
// set request bodies, the common walk of a configuration list (select the nodes, read each into a
// fresh record, append, dump) and the reading of a profile. The template-based encoder sets are
// in onvifencoderset.h, the readers every client shares in onvifreplyread.h.
#pragma once

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "onvif/media/onvifmediaservice.h"
#include "onvif/soap/onvifopbody.h"
#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxml.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "onvif/records/ovfrecordsmedia.h"
#include "owdebuglog.h"

namespace OnvifMediaWalk {

// The Configuration element of SetVideoSourceConfiguration up to its Bounds: the token, the
// token again as Name (the record keeps no name of its own), UseCount, SourceToken, Bounds.
// The services write the rotation extension and what follows their own way.
inline xmlNodePtr AddVideoSourceConf(OnvifXmlBody& body, const OVF_MED_VDO_SRC_CONF& conf)
{
    xmlNodePtr c = body.Add(body.Root(), "Configuration");
    body.Attr(c, "token", conf.Token);
    body.AddSchema(c, "Name", conf.Token);
    body.AddSchema(c, "UseCount", conf.UseCount);
    body.AddSchema(c, "SourceToken", conf.SourceToken);
    xmlNodePtr bounds = body.AddSchema(c, "Bounds");
    body.Attr(bounds, "x", conf.Bounds.X);
    body.Attr(bounds, "y", conf.Bounds.Y);
    body.Attr(bounds, "width", conf.Bounds.Width);
    body.Attr(bounds, "height", conf.Bounds.Height);
    return c;
}

// The body of SetAudioOutputConfiguration in the namespace of the service it goes to; the
// configuration's texts escaped, SendPrimacy only when given.
inline std::string AudioOutputConfBody(const char* ns, const OVF_MED_AUD_OUT_CONF& conf, bool withForcePersistence)
{
    OnvifXmlBody body("SetAudioOutputConfiguration", ns);
    xmlNodePtr c = body.Add(body.Root(), "Configuration");
    body.Attr(c, "token", conf.Token);
    body.AddSchema(c, "Name", conf.Name);
    body.AddSchema(c, "UseCount", conf.UseCount);
    body.AddSchema(c, "OutputToken", conf.OutputToken);
    if (!conf.SendPrimacy.empty()) {
        body.AddSchema(c, "SendPrimacy", conf.SendPrimacy);
    }
    body.AddSchema(c, "OutputLevel", conf.OutputLevel);
    if (withForcePersistence) {
        body.Add(body.Root(), "ForcePersistence", "false");
    }
    return body.Text();
}

// A media profile: its fixed flag (optional), its token (none: 5), its Name and the parts that
// hold its configurations, which differ between the Media and Media 2 services.
inline int ReadProfile(xmlNodePtr node, OVF_MED_PROFILE& profile, std::vector<OnvifReply::Part> parts)
{
    if (OnvifXml::GetNodeAttr(node, "fixed", profile.Fixed) != ONVIF_ELEMENT_OK) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Get fixed attribute failed.\n");
    }
    if (OnvifXml::GetNodeAttr(node, "token", profile.Token) != ONVIF_ELEMENT_OK) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Get token attribute failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    auto readName = [&](xmlNodePtr c) { return OnvifXml::GetNodeContent(c, profile.Name); };
    parts.insert(parts.begin(), OnvifReply::Part{"Name", readName, "Get profile name failed.\n", true});
    return OnvifReply::ReadParts(node, parts);
}

// The token attribute of a configuration: false (logged) when it is absent (`absentFmt`, one %s:
// the token as the failed read left it) or, with `emptyMsg`, empty.
inline bool ReadToken(xmlNodePtr node, std::string& token, const char* absentFmt, const char* emptyMsg)
{
    if (OnvifXml::GetNodeAttr(node, "token", token) != ONVIF_ELEMENT_OK) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, absentFmt, token.c_str());
        return false;
    }
    if (emptyMsg && token.empty()) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", emptyMsg);
        return false;
    }
    return true;
}

// One text child of a configuration: its local name, where it goes, the line logged when it
// cannot be read (a format given the text as the failed read left it and the read's result)
// and whether that fails the configuration.
struct TextField {
    const char* name;
    std::string* out;
    const char* failFmt;
    bool required;
};

// A configuration of the Media service: the token (see ReadToken), then the texts of the named
// children that are present, in document order; 5 when the token or a required text does not
// read.
inline int ReadTokenAndTexts(xmlNodePtr node, std::string& token, const char* absentFmt, const char* emptyMsg,
                             std::initializer_list<TextField> fields)
{
    if (!ReadToken(node, token, absentFmt, emptyMsg)) {
        return ONVIF_ELEMENT_FAILED;
    }
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        for (const TextField& f : fields) {
            int ret = ONVIF_ELEMENT_OK;
            if (name == f.name && (ret = OnvifXml::GetNodeContent(c, *f.out)) != ONVIF_ELEMENT_OK) {
                OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, f.failFmt, f.out->c_str(), ret);
                if (f.required) {
                    return ONVIF_ELEMENT_FAILED;
                }
            }
        }
    }
    return ONVIF_ELEMENT_OK;
}

// The list walk: `parse(node, record)` reads one element. No node: `noNodeMsg` (one %s for the
// path) and `noNodeRet`. A record that does not parse ends the walk with `badMsg` and `badRet`;
// the records before it stay appended.
template <typename Rec, typename Cont, typename Client, typename Parse, typename Dump>
int ReadList(Client& client, xmlDocPtr doc, const std::string& path, Cont& out, Parse parse,
             Dump dump, const char* noNodeMsg, int noNodeRet, const char* badMsg, int badRet)
{
    xmlXPathObjectPtr set = client.GetXmlNodeSet(doc, path);
    if (!set) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, noNodeMsg, path.c_str());
        return noNodeRet;
    }
    int ret = RET_ONVIFSOAP_SUCCESS;
    OnvifReply::ForEachNode(set, [&](xmlNodePtr node) {
        Rec rec;
        if ((client.*parse)(node, rec) != ONVIF_ELEMENT_OK) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "%s", badMsg);
            ret = badRet;
            return false;
        }
        out.push_back(rec);
        dump(rec);
        return true;
    });
    xmlXPathFreeObject(set);
    return ret;
}

}  // namespace OnvifMediaWalk

template <typename Rec, typename Cont>
int OnvifMediaService::ReadConfigList(const char* op, const std::string& body, const std::string& path,
                                      const ListSpec& spec, Cont& out,
                                      int (OnvifMediaService::*parse)(xmlNodePtr, Rec&), void (*dump)(const Rec&))
{
    const std::string failMsg = std::string("Send <") + op + "> SOAP xml failed. [%d]\n";
    xmlDocPtr doc = nullptr;
    int ret = SendBody(body, doc, 10, failMsg.c_str(), op);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    ret = OnvifMediaWalk::ReadList<Rec>(*this, doc, path, out, parse, dump, spec.noNodeMsg, spec.noNodeRet,
                                        spec.badMsg, spec.badRet);
    xmlFreeDoc(doc);
    return ret;
}
