// Helpers of the Media 2 client: request bodies in the Media 2 namespace, and the JSON form of
// a reply element's children, read by dotted local-name paths.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "owdebuglog.h"

class OnvifServiceBase;

#define M2LOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace OnvifMedia2Help {

inline const char* kUnknown = "@UNKNOWN@";

// "<op xmlns=media2>[<child>text</child>]...</op>", every text escaped.
std::string Body(const char* op, std::initializer_list<std::pair<const char*, std::string>> children = {});

// The JSON form (element children by local name, attributes under "_xmlAttr") of the element's
// children. The white-space text between the element's descendants is dropped first, so a
// pretty-printed reply gives the same form as a compact one. Null for a null element.
Json::Value ChildrenJson(xmlNodePtr el);

// The request document of a template-based set: the envelope (with the WS-Security token)
// around an empty `op` element, which is put in the Media 2 namespace and given back in
// `opEl`. 0, or 5 when the envelope does not parse and `failRet` when the element cannot be
// found or put in the namespace (logged). The caller frees `doc`.
int NewSetRequest(OnvifServiceBase& client, const char* op, xmlDocPtr& doc, xmlNodePtr& opEl, int failRet);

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

}  // namespace OnvifMedia2Help
