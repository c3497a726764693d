#include "deviceapi/remotecap/remotecapfile.h"

#include <cstring>
#include <memory>

#include "capfile/capfile.h"
#include "capfile/capfilenames.h"
#include "capfile/capwrite.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owpaths.h"
#include "vbasefile.h"

namespace {

const unsigned kValueBytes = 512;

std::unique_ptr<DeviceAPI> MakeDriver(const CamProfile& profile, const Json::Value& options)
{
    return std::unique_ptr<DeviceAPI>(NewDeviceAPI(1, profile.ownerId, profile.host, profile.port, profile.user,
                                                   profile.password, options, "", STM_PROFILE(), ""));
}

Json::Value BaseOptions(const CamProfile& profile)
{
    Json::Value o(Json::objectValue);
    o["vendor"] = profile.vendor;
    o["model"] = profile.model;
    o["channel"] = profile.channel;
    o["firmware"] = profile.firmware;
    return o;
}

// The value of the first "key = value" line of a capability file: -1 when the file cannot be
// read, 0 when no line has the key, else the value's length plus 1 (copied, cut to fit, into `buf`).
int FileKeyValue(const std::string& path, const std::string& key, char* buf, unsigned size)
{
    return VBASEFileGetKeyValue(OWPaths::Resolve(path).c_str(), key.c_str(), buf, static_cast<int>(size), 0);
}

}  // namespace

int GetRemoteCamCapList(const CamProfile& profile, std::list<std::map<std::string, std::string>>& sections)
{
    Json::Value options = BaseOptions(profile);
    options["over_ssl"] = profile.blOverSsl;
    std::unique_ptr<DeviceAPI> api = MakeDriver(profile, options);
    if (!api) {
        return RET_CAMAPI_FAIL;
    }
    const int ret = api->GetCapability(sections);
    if (ret == RET_CAMAPI_SUCCESS) {
        RemoveMjpegFromCapList(sections);
        if (!IsGenericModel(profile.vendor, profile.model) && !IsInteSupApi(profile.model) &&
            IsAutoGenericVendor(profile.vendor)) {
            AppendGenericConf(sections);
        }
    }
    return ret;
}

int GetRemoteCamDeviceInfo(const CamProfile& profile, std::map<std::string, std::string>& info)
{
    Json::Value options = BaseOptions(profile);
    options["blInitProfToken"] = false;
    std::unique_ptr<DeviceAPI> api = MakeDriver(profile, options);
    if (!api) {
        return RET_CAMAPI_FAIL;
    }
    return api->GetDeviceInfo(info);
}

int CreateRemoteCamCapFile(const CamProfile& profile, const std::string& path)
{
    std::list<std::map<std::string, std::string>> sections;
    switch (GetRemoteCamCapList(profile, sections)) {
    case RET_CAMAPI_SUCCESS: break;
    case RET_CAMAPI_CONNECT_FAIL: return 2;
    case RET_CAMAPI_NO_CAPABILITY:
    case RET_CAMAPI_KEY_NOT_FOUND: return 3;
    case RET_CAMAPI_UNAUTHORIZED: return 4;
    default: return 6;
    }
    // Written beside its place and renamed over it; no value can add a line (key or section).
    // A file that could not be written is a failure, not a success.
    return WriteCapFile(path, profile.vendor, profile.model, sections) == 0 ? 0 : 6;
}

int CheckRemoteCapDiff(CamProfile& profile, std::string& path)
{
    std::map<std::string, std::string> info;
    if (GetRemoteCamDeviceInfo(profile, info) != RET_CAMAPI_SUCCESS) {
        return 0;
    }
    for (const char* key : {"model", "mac_address", "firmware_version"}) {
        char stored[kValueBytes] = {0};
        const int ret = FileKeyValue(path, key, stored, kValueBytes);
        if (ret < 0) {
            CAP_PLAIN_LOG("cameracaputils", "Failed to VBASEFileGetKeyValue '%s'.\n", key);
            return 6;
        }
        if (ret == 0 || stored[0] == '\0') {
            CAP_PLAIN_LOG("cameracaputils", "Key '%s' is not found. Skip it.\n", key);
            continue;
        }
        const auto it = info.find(key);
        if (it == info.end()) {
            continue;
        }
        char reported[kValueBytes] = {0};
        Strncpy(reported, Trim(it->second, " \t\r\n"), kValueBytes);
        if (std::strncmp(reported, stored, kValueBytes) != 0) {
            return 1;
        }
    }
    return 0;
}
