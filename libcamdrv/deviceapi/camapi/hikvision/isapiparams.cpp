// The ISAPI document layer: a document named by its path, its elements by local-name key
// paths, read and changed through kit::ParamEdit over a kit::XmlPage (one read, one PUT of the
// whole document when a value changed).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "deviceapi/kit/xmlpage.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// An ISAPI document: keys from the root by local name, whatever its namespace.
kit::XmlPage IsapiDocPage(const std::string& path)
{
    return kit::XmlPage(path, path).LocalNames();
}

}  // namespace

int HIKVISIONV3API::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    kit::ParamEdit edit(*this, IsapiDocPage(path));
    std::string text;
    int ret = edit.Current(key, text);
    if (ret == 0 && text.empty()) {
        ret = RET_CAMAPI_KEY_NOT_FOUND;  // elements without text hold no value
    }
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get [%s] of %s. [%d]\n", key.c_str(), path.c_str(), ret);
        return ret;
    }
    value = text;
    return 0;
}

int HIKVISIONV3API::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    kit::ParamEdit edit(*this, IsapiDocPage(path));
    const int ret = edit.OnMissing(kit::MissingKey::Write).Want(key, value).Commit();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set [%s] of %s. [%d]\n", key.c_str(), path.c_str(), ret);
    }
    return ret;
}

int HIKVISIONV3API::GetParams(const std::string& path, KeyMap& keys)
{
    kit::ParamEdit edit(*this, IsapiDocPage(path));
    const int ret = edit.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to read %s. [%d]\n", path.c_str(), ret);
        return ret;
    }
    for (auto& kv : keys) {
        kv.second.clear();
        if (edit.Current(kv.first, kv.second) != 0 || kv.second.empty()) {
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
    std::unique_ptr<kit::XmlPage> owned(new kit::XmlPage(IsapiDocPage(path)));
    kit::XmlPage& page = owned->AddMissing();
    kit::ParamEdit edit(*this, std::move(owned));
    int ret = edit.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to read %s. [%d]\n", path.c_str(), ret);
        return ret;
    }
    page.Timeout(timeout);
    edit.OnMissing(kit::MissingKey::Write);
    for (const auto& kv : keys) {
        if (kv.first != isapipath::kStmVbrUpper || !kv.second.empty()) {
            edit.Want(kv.first, kv.second);
        }
    }
    if ((ret = edit.Commit()) != 0) {
        return ret;
    }
    blWritten = !edit.Written().empty();
    if (blWritten || !blForce) {
        return 0;
    }
    // forced: the document goes back as it was read
    if ((ret = page.Write(*this, kit::ChangeList())) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to write %s. [%d]\n", path.c_str(), ret);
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
    return std::to_string(TextToInt64(fps) * 100);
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
