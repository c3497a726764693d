// The own camera's JSON resources as kit settings pages: read with SendGet, written with
// SendJsonPut, values compared and written as whole JSON values. Two forms:
//   - ChangeSet: the PUT carries only the members that differ (the camera merges them);
//   - WholeObject: the object read goes back whole with the changed members put in (members
//     the camera lacked are created).
#pragma once

#include <json/json.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/paramedit.h"

namespace korv {

enum class PutForm { ChangeSet, WholeObject };

kit::JsonPage Page(KorvantoAPI& api, const std::string& resource, PutForm form);

// An edit of one resource: missing members are written (as the camera's change-set rule
// wants); ParamEdit::OnMissing(kit::MissingKey::Skip) leaves them out instead.
class Edit : public kit::ParamEdit {
public:
    Edit(KorvantoAPI& api, const std::string& resource, PutForm form) : kit::ParamEdit(api, Page(api, resource, form))
    {
        OnMissing(kit::MissingKey::AsEmpty);
    }
    // The wanted JSON value of a member path (".ntp.enabled").
    Edit& Set(const std::string& path, const Json::Value& value)
    {
        Want(path, kit::JsonText(value));
        return *this;
    }
    // The members of `from` that it has, each at the top-level path of its name.
    Edit& SetMembers(const Json::Value& from, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (from.isObject() && from.isMember(name)) {
                Set(std::string(".") + name, from[name]);
            }
        }
        return *this;
    }
};

// Reads the resource, lets `want` name the wanted values, writes what differs; a failed read
// or write is logged with `getFailed` (none when null) or `setFailed` and its code.
int RunEdit(KorvantoAPI& api, const std::string& resource, PutForm form, const char* getFailed,
            const char* setFailed, const std::function<void(Edit&)>& want);

}  // namespace korv
