#include "deviceapi/camapi/ycam/ycamv3form.h"

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace ycam3 {

int Accepted(int ret)
{
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

int ReadForm(DeviceAPI& api, const std::string& path, const std::vector<std::string>& names, FormSet& set)
{
    std::string reply;
    const int ret = Accepted(kit::Get(api, path, reply));
    if (ret != 0) {
        return ret;
    }
    for (const std::string& name : names) {
        std::string value;
        if (FindKeyVal(reply, name, value, "=", "\n", true) == 0) {
            set[name] = value;
        }
    }
    return 0;
}

int ReadOsdForm(DeviceAPI& api, const std::string& path, const std::vector<std::string>& names, FormSet& set)
{
    std::string reply;
    const int ret = Accepted(kit::Get(api, path, reply));
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> entries;
    std::string last;
    for (std::string piece : String2StrList(reply, " \n")) {
        if (!piece.empty() && piece.back() == '\r') {
            piece.pop_back();
        }
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) {
            if (!last.empty()) {
                entries[last] += " " + piece;
            }
            continue;
        }
        last = piece.substr(0, eq);
        if (!entries.count(last)) {
            entries[last] = piece.substr(eq + 1);
        } else {
            last.clear();  // a later repeat of a name is not the value asked for
        }
    }
    for (const std::string& name : names) {
        const auto it = entries.find(name);
        if (it != entries.end()) {
            set[name] = it->second;
        }
    }
    return 0;
}

int WriteForm(DeviceAPI& api, const std::string& path, const FormSet& set, bool blSkipEmpty)
{
    kit::QueryBuilder query;
    for (const auto& entry : set) {
        if (!(blSkipEmpty && entry.second.empty())) {
            query.Add(entry.first, entry.second);
        }
    }
    return Accepted(kit::Get(api, query.AppendTo(path)));
}

}  // namespace ycam3
