// The ISAPI document layer: a document named by its path, its elements by local-name key
// paths, changed by one read, one change and one PUT of the whole document.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/dputils.h"

int HIKVISIONV3API::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! [%s]\n", path.c_str());
        return ret;
    }
    if (!doc.Get(key, value)) {
        HIKLOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", key.c_str());
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

int HIKVISIONV3API::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    kit::XmlDocEdit doc(*this, path);
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed!\n");
        return ret;
    }
    if (!doc.Set(key, value)) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed!\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    if ((ret = doc.Write()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlPut failed!\n");
    }
    return ret;
}

int HIKVISIONV3API::GetParams(const std::string& path, KeyMap& keys)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed! %s\n", path.c_str());
        return ret;
    }
    for (auto& kv : keys) {
        kv.second.clear();
        if (!doc.Get(kv.first, kv.second)) {
            HIKLOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", kv.first.c_str());
        }
    }
    return 0;
}

int HIKVISIONV3API::SetParams(const std::string& path, KeyMap& keys, int timeout)
{
    bool blWritten = false;
    return WriteParams(path, keys, timeout, false, blWritten);
}

int HIKVISIONV3API::WriteParams(const std::string& path, KeyMap& keys, int timeout, bool blForce, bool& blWritten)
{
    blWritten = false;
    kit::XmlDocEdit doc(*this, path);
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed!\n");
        return ret;
    }
    for (const auto& kv : keys) {
        if (kv.first == "StreamingChannel/Video/vbrUpperCap" && kv.second.empty()) {
            continue;
        }
        if (doc.Set(kv.first, kv.second)) {
            continue;
        }
        HIKLOG(LOG_LEVEL_INFO, "Key[%s] not found, try to add node\n", kv.first.c_str());
        if (!doc.SetOrAdd(kv.first, kv.second)) {
            HIKLOG(LOG_LEVEL_INFO, "Add node failed\n");
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    if (!blForce && !doc.Changed()) {
        return 0;
    }
    if ((ret = doc.WriteAlways(timeout)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlPut failed!\n");
        return ret;
    }
    blWritten = true;
    return 0;
}

int HIKVISIONV3API::GetParamLists(const std::string& path, KeyListMap& lists)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed. %d\n", ret);
        return ret;
    }
    for (auto& kv : lists) {
        std::vector<std::string> texts;
        if (!doc.GetAll(kv.first, texts)) {
            HIKLOG(LOG_LEVEL_INFO, "Key[%s] not found!\n", kv.first.c_str());
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        kv.second.insert(kv.second.end(), texts.begin(), texts.end());
    }
    return 0;
}

int HIKVISIONV3API::GetParamAttrs(const std::string& path, const std::string& attrs, KeyMap& keys)
{
    const std::list<std::string> names = String2StrList(attrs, ",");
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed. %d\n", ret);
        return ret;
    }
    for (auto& kv : keys) {
        std::list<std::string> values;
        for (const std::string& attr : names) {
            std::string value = doc.Attr(kv.first, attr);
            if (value.empty()) {
                HIKLOG(LOG_LEVEL_INFO, "Key[%s] not found! attr:%s\n", kv.first.c_str(), attr.c_str());
                continue;
            }
            values.push_back(value);
        }
        kv.second = JoinStrList(values, ",");
    }
    return 0;
}

bool HIKVISIONV3API::IsValidCgiRet(const std::string& path, const std::string& key)
{
    std::string value;
    if (GetParam(path, key, value) == 0 && !value.empty()) {
        return true;
    }
    HIKLOG(LOG_LEVEL_INFO, "Invalid CGI: %s\n", path.c_str());
    return false;
}

bool HIKVISIONV3API::IsFirmwareGreaterOrEqual(int major, int minor, int build)
{
    std::string version;
    const int ret = GetParam("/ISAPI/System/deviceInfo", "DeviceInfo/firmwareVersion", version);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Failed to get device info. [%d]\n", ret);
        return false;
    }
    std::string digits;
    for (char c : version) {
        if (c != 'V') {
            digits += c;
        }
    }
    const std::vector<int> nums = String2IntVector(digits, ".");
    if (nums.size() < 3) {
        return false;
    }
    const int wanted[] = {major, minor, build};
    for (size_t i = 0; i < 3; ++i) {
        if (nums[i] != wanted[i]) {
            return nums[i] > wanted[i];
        }
    }
    return true;
}

std::string HIKVISIONV3API::FpsToMaxFrameRate(const std::string& fps)
{
    return std::to_string(std::strtol(fps.c_str(), nullptr, 10) * 100);
}

int HIKVISIONV3API::SetParamStr(const std::string& path, const std::string& text)
{
    std::shared_ptr<xmlDoc> doc = kit::XmlParse(text);
    if (!doc) {
        HIKLOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = kit::PutXmlDoc(*this, path, doc.get(), 10);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
    }
    return ret;
}

int AssignIfUnequal(std::string& target, const std::string& value)
{
    if (target == value) {
        return 0;
    }
    target = value;
    return 1;
}

xmlNode* NodeAppendTextChild(xmlNode* parent, const std::string& name, const std::string& text)
{
    xmlNode* child = kit::XmlAppendChild(parent, name);
    if (!child) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to insert child [%s].\n", name.c_str());
        return nullptr;
    }
    kit::XmlSetText(child, text);
    return child;
}

xmlNode* NodeAppendChild(xmlNode* parent, const std::string& name)
{
    xmlNode* child = parent && !name.empty() ? xmlNewChild(parent, nullptr, BAD_CAST name.c_str(), nullptr) : nullptr;
    if (!child) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to insert child [%s].\n", name.c_str());
    }
    return child;
}

void SplitKeyPath(std::list<std::string>& names, const std::string& key)
{
    for (const std::string& name : kit::SplitXmlKey(key)) {
        names.push_back(name);
    }
}
