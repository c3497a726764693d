// The tail of the template-based encoder sets of both media services (video and audio encoder
// configurations): once a service has chosen the camera's configuration to build on, the walk
// over that template's children, the element writers the services share and the send. What a
// service writes its own way (its RateControl, its codec section, its Multicast) stays with it.
#pragma once

#include <libxml/tree.h>

#include <initializer_list>
#include <string>

#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/records/ovfrecordsmedia.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifservicebase.h"
#include "owdebuglog.h"

namespace OnvifEncoderSet {

#define ESLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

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
            if (!OnvifMediaWalk::AddEl(confEl, name, text ? *text : OnvifReply::NodeText(t), true)) {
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
    xmlNodePtr r = OnvifMediaWalk::AddEl(confEl, "Resolution", "", true);
    if (!r) {
        ESLOG(LOG_LEVEL_INFO, "Cannot insert child <Resolution>.\n");
        return Step::Failed;
    }
    if (!OnvifMediaWalk::AddEl(r, "Width", reso.Width, false)) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <Width> failed.\n");
        return Step::Failed;
    }
    if (!OnvifMediaWalk::AddEl(r, "Height", reso.Height, false)) {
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
    if (!OnvifMediaWalk::AddEl(rc, "BitrateLimit", bitrate, false)) {
        ESLOG(LOG_LEVEL_INFO, "Insert child <BitrateLimit> failed.\n");
        return false;
    }
    return true;
}

// ForcePersistence "true" as the last child of the set element (the Media service's sets keep
// what they write over a restart).
inline bool AddForcePersistence(xmlNodePtr setEl)
{
    if (!OnvifMediaWalk::AddEl(setEl, "ForcePersistence", "true", false)) {
        ESLOG(LOG_LEVEL_INFO, "Cannot insert child <ForcePersistence>.\n");
        return false;
    }
    return true;
}

// Sends the built request document; a failure is logged with `failFmt` (one %d for the result)
// at `level`. The send's result.
inline int Send(OnvifServiceBase& client, OnvifMediaWalk::SetDocs& docs, LOG_LEVEL level, const char* failFmt)
{
    const int ret = client.SendSOAPMsg(docs.request, docs.reply);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ESLOG(level, failFmt, ret);
    }
    return ret;
}

#undef ESLOG

}  // namespace OnvifEncoderSet
