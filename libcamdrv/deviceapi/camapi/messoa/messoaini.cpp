// The Messoa parameter CGI's read, find and write steps.
#include "deviceapi/camapi/messoa/messoaini.h"

#include <cstdlib>


namespace messoa {

namespace {

const char kMessoaParamCgi[] = "/cgi-bin/admin/param.cgi";

}  // namespace

bool FindIniKey(const std::string& page, const std::string& section, const std::string& key, std::string& value)
{
    bool blInSection = false;
    size_t pos = 0;
    while (pos <= page.size()) {
        size_t end = page.find('\n', pos);
        if (end == std::string::npos) {
            end = page.size();
        }
        std::string line = page.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        pos = end + 1;
        if (!blInSection) {
            blInSection = section.empty() ? line.rfind('[', 0) == 0 : line.find(section) != std::string::npos;
            continue;
        }
        if (line.rfind(key, 0) == 0) {
            value = line.size() > key.size() ? line.substr(key.size() + 1) : "";
            return true;
        }
    }
    return false;
}

int MessoaIniPage::Read(DeviceAPI& api, const std::vector<std::string>&)
{
    m_Page.clear();
    return api.SendHttpGet(std::string(kMessoaParamCgi) + "?type=Get&group=" + m_Group, m_Page);
}

bool MessoaIniPage::Find(const std::string& key, std::string& value)
{
    return FindIniKey(m_Page, m_Section, key, value);
}

int MessoaIniPage::Write(DeviceAPI& api, const kit::ChangeList& changes)
{
    std::map<std::string, std::string> names;
    for (const auto& kv : changes) {
        const auto it = m_Names.find(kv.first);
        names[it == m_Names.end() ? "Image." + m_Group + "." + kv.first : it->second] = kv.second;
    }
    return WriteIniKeys(api, m_Type, names);
}

int ReadIniKeys(DeviceAPI& api, const std::string& group, const std::string& section,
                std::map<std::string, std::string>& keys)
{
    if (keys.empty()) {
        return RET_CAMAPI_SUCCESS;
    }
    std::string page;
    const int ret = api.SendHttpGet(std::string(kMessoaParamCgi) + "?type=Get&group=" + group, page);
    if (ret != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    for (auto& kv : keys) {
        if (!FindIniKey(page, section, kv.first, kv.second)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    return RET_CAMAPI_SUCCESS;
}

int ReadIniKey(DeviceAPI& api, const std::string& group, const std::string& section, const std::string& key,
               std::string& value)
{
    std::map<std::string, std::string> keys{{key, ""}};
    const int ret = ReadIniKeys(api, group, section, keys);
    if (ret == RET_CAMAPI_SUCCESS) {
        value = keys[key];
    }
    return ret;
}

int WriteIniKeys(DeviceAPI& api, const std::string& type, const std::map<std::string, std::string>& names)
{
    std::string target = std::string(kMessoaParamCgi) + "?type=" + type;
    for (const auto& kv : names) {
        target += "&" + kv.first + "=" + kv.second;  // the camera takes values as they are
    }
    return api.SendHttpGet(target);
}

int WriteIniKey(DeviceAPI& api, const std::string& type, const std::string& name, const std::string& value)
{
    return WriteIniKeys(api, type, {{name, value}});
}

std::string SensitivityCode(int sensitivity)
{
    if (sensitivity < 0 || sensitivity > 99) {
        return "";
    }
    return sensitivity <= 33 ? "3" : sensitivity <= 66 ? "2" : "1";
}

int WriteSensitivity(DeviceAPI& api, const std::map<int, std::string>& params, const std::string& name)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    const std::string code = (end == it->second.c_str() || value < 0 || value > 99)
                                 ? std::string()
                                 : SensitivityCode(static_cast<int>(value));
    if (code.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return WriteIniKey(api, "MotionDetection", name, code);
}

}  // namespace messoa
