// The section page of the MOBOTIX control interface, and the driver's section operations.
#include "deviceapi/camapi/mobotix/mobotixsection.h"

#include "deviceapi/camapi/mobotix/mobotixapi.h"
#include "deviceapi/camapi/mobotix/mobotixlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace mobotix {

int SectionPage::Read(DeviceAPI& api, const std::vector<std::string>& keys)
{
    std::string path = std::string("/control/control?") + (m_blReadVerb ? "read" : "list") + "&section=" + m_Section;
    for (const std::string& key : keys) {
        path += "&" + key;
    }
    // A section listing is read whole: a cut reply would hide keys and profiles.
    return kit::Get(api, path, m_Reply, kit::RequestOptions().WholeReply());
}

bool SectionPage::Find(const std::string& key, std::string& value)
{
    if (key == kGetAll) {
        value = m_Reply;
        return true;
    }
    return FindKeyVal(m_Reply, key, value, "=", "\n") == 0;
}

int SectionPage::Write(DeviceAPI& api, const kit::ChangeList& changes)
{
    kit::QueryBuilder query(kSectionKeepChars);
    for (const auto& kv : changes) {
        query.Add(kv.first, kv.second);
    }
    std::string path = "/control/control?set&section=" + m_Section;
    if (!query.Empty()) {
        path += "&" + query.Str();
    }
    const int ret = kit::Get(api, path);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(api, kStoreConfig);
}

}  // namespace mobotix

int MOBOTIXAPI::GetParam(const std::string& section, const std::string& key, std::string& value)
{
    mobotix::SectionPage page(section, true);
    const int ret = page.Read(*this, {key});
    if (ret != 0) {
        return ret;
    }
    if (!page.Find(key, value)) {
        MXLOG(LOG_LEVEL_INFO, "Failed to find key.\n");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

int MOBOTIXAPI::GetParams(const std::string& section, std::map<std::string, std::string>& params)
{
    mobotix::SectionPage page(section, m_DevCap.IsApiSpecified("GET_PARAM_V2"));
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    const int ret = page.Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        if (page.Find(kv.first, value)) {
            kv.second = value;
            continue;
        }
        // A multi-lens camera may leave the lens choice out.
        if (kv.first == "camera" && m_DevCap.GetMultilensCnt() >= 2) {
            continue;
        }
        MXLOG(LOG_LEVEL_INFO, "Failed to find key [%s].\n", kv.first.c_str());
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

int MOBOTIXAPI::SetParams(const std::string& section, const std::map<std::string, std::string>& params)
{
    mobotix::SectionPage page(section, true);
    kit::ChangeList changes(params.begin(), params.end());
    return page.Write(*this, changes);
}
