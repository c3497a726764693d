// Helpers of the Media 2 client: request bodies in the Media 2 namespace, and the JSON form of
// a reply element's children, read by dotted local-name paths.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "utils/dputils.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "owdebuglog.h"

#define M2LOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace OnvifMedia2Help {

using OnvifReply::kUnknown;

// "<op xmlns=media2>[<child>text</child>]...</op>", every text escaped.
std::string Body(const char* op, std::initializer_list<std::pair<const char*, std::string>> children = {});

// The same with only the children whose text is not empty (optional tokens), in the order given.
std::string TokenBody(const char* op, std::initializer_list<std::pair<const char*, std::string>> children);

// "<op xmlns=media2>[<ConfigurationToken xmlns=media2>tok</ConfigurationToken>]</op>": the form
// of the options requests, whose token declares its namespace again.
std::string OptionsBody(const char* op, const std::string& confTok);

// Drops the white-space text between the elements below `el` (the text of a leaf stays), so
// that a pretty-printed reply reads like a compact one.
void DropBlankText(xmlNodePtr el);

// The JSON form (element children by local name, attributes under "_xmlAttr") of the element's
// children, after DropBlankText. Null for a null element.
Json::Value ChildrenJson(xmlNodePtr el);

// The Multicast of a set: the camera's whole element under `confEl`, in the schema namespace.
// False (logged) when it cannot be added.
bool CopyMulticast(xmlNodePtr templ, xmlNodePtr confEl);

// One field of a reply read from the JSON form: its dotted path, where it goes, and the line
// logged when it is missing (a format with one %s: the field as the failed read left it).
struct Field {
    const char* path;
    std::string* out;
    const char* failFmt;
};

// Reads the fields in order; false (logged at info level) at the first one missing.
bool ReadFields(Json::Value& json, std::initializer_list<Field> fields);

// The JSON form of the children of the first node of `path`; false (`missingFmt` logged with
// the path) when there is none.
bool FirstNodeJson(OnvifServiceBase& client, xmlDocPtr doc, const std::string& path, const char* missingFmt,
                   Json::Value& out);

// Text of the value at `path` of `json` (true when the path exists; an object or array there
// counts as found and leaves `out` as it was).
bool JsonText(Json::Value& json, const std::string& path, std::string& out);

// The texts of an array, a single value taken as a one-entry array; entries that are no text
// give an empty text.
template <typename Add>
void ForEachText(const Json::Value& value, Add add)
{
    if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            add(value[i].isString() ? value[i].asString() : std::string(), value[i].isString());
        }
    } else {
        add(value.isString() ? value.asString() : std::string(), value.isString());
    }
}

// ForEachText over the value at `path` of `json`; false (`missingMsg` logged when given) when
// there is none.
template <typename Add>
bool ForEachTextAt(Json::Value& json, const std::string& path, const char* missingMsg, Add add)
{
    bool missing = false;
    const Json::Value& value = GetJsonValueByPath(json, path, missing, false);
    if (missing) {
        if (missingMsg) {
            M2LOG(LOG_LEVEL_INFO, "%s", missingMsg);
        }
        return false;
    }
    ForEachText(value, add);
    return true;
}

}  // namespace OnvifMedia2Help

template <typename Rec, typename Cont>
int OnvifMedia2Service::ReadConfigList(const char* op, const std::string& body, const std::string& path, Cont& out,
                                       int (OnvifMedia2Service::*parse)(xmlNodePtr, Rec&), void (*dump)(const Rec&),
                                       const char* noNodeMsg, const char* badMsg)
{
    const std::string failMsg = std::string("Send <") + op + "> SOAP xml failed. [%d]\n";
    xmlDocPtr doc = nullptr;
    int ret = SendBody(body, doc, 10, failMsg.c_str(), op);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    ret = OnvifMediaWalk::ReadList<Rec>(*this, doc, path, out, parse, dump, noNodeMsg, 1, badMsg, 1);
    xmlFreeDoc(doc);
    return ret;
}
