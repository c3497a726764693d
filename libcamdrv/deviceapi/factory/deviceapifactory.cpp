// The driver factory: options, the generic device's capability file, the capability load, the
// API-name lookup and the user-defined fallback.
#include "deviceapi/factory/deviceapifactory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

#include "capfile/capfilenames.h"
#include "capmodel/devicecap.h"
#include "owdebuglog.h"
#include "owpaths.h"

namespace {

bool NameLess(const ApiNameRow& row, const std::string& name) { return std::strcmp(row.name, name.c_str()) < 0; }

std::atomic<const ApiNameRegistry*> g_Installed{nullptr};

// Option readers: a missing member, or one of another type, reads as the default.
std::string OptText(const Json::Value& options, const char* key, const std::string& def)
{
    if (!options.isObject() || !options.isMember(key)) {
        return def;
    }
    const Json::Value& v = options[key];
    return v.isString() ? v.asString() : def;
}

bool OptBool(const Json::Value& options, const char* key, bool def)
{
    if (!options.isObject() || !options.isMember(key)) {
        return def;
    }
    const Json::Value& v = options[key];
    return v.isBool() ? v.asBool() : def;
}

}  // namespace

ApiNameRegistry::ApiNameRegistry(std::vector<ApiNameRow> rows) : m_Rows(std::move(rows)), m_blSortedUnique(true)
{
    for (size_t i = 1; i < m_Rows.size(); ++i) {
        if (std::strcmp(m_Rows[i - 1].name, m_Rows[i].name) >= 0) {
            m_blSortedUnique = false;
        }
    }
    if (!m_blSortedUnique) {
        // Keep lookups correct whatever order the rows came in; the first of a repeated name wins.
        std::stable_sort(m_Rows.begin(), m_Rows.end(),
                         [](const ApiNameRow& a, const ApiNameRow& b) { return std::strcmp(a.name, b.name) < 0; });
        m_Rows.erase(std::unique(m_Rows.begin(), m_Rows.end(),
                                 [](const ApiNameRow& a, const ApiNameRow& b) { return !std::strcmp(a.name, b.name); }),
                     m_Rows.end());
    }
}

DriverMaker ApiNameRegistry::Find(const std::string& name) const
{
    const auto it = std::lower_bound(m_Rows.begin(), m_Rows.end(), name, NameLess);
    if (it == m_Rows.end() || name != it->name) {
        return nullptr;
    }
    return it->make;
}

const ApiNameRegistry& ActiveApiNameRegistry()
{
    const ApiNameRegistry* r = g_Installed.load();
    return r ? *r : BuiltinApiNameRegistry();
}

const ApiNameRegistry* InstallApiNameRegistry(const ApiNameRegistry* registry) { return g_Installed.exchange(registry); }

bool IsCapFileUsable(const std::string& path, const std::string& vendor, const std::string& model)
{
    if (path.empty()) {
        return false;
    }
    std::ifstream in(OWPaths::Resolve(path), std::ios::binary);
    if (!in) {
        return false;
    }
    if (vendor != "ONVIF") {
        return true;
    }
    std::string line;
    std::getline(in, line);
    std::string named;
    const std::string::size_type star = line.find('*');
    if (star != std::string::npos) {
        const std::string::size_type close = line.find(']');
        if (close != std::string::npos && close > star) {
            named = line.substr(star + 1, close - star - 1);
        }
    }
    return named == model;
}

DeviceAPI* NewSupportAPI(int devType, int ownerId, const std::string& host, int port, const std::string& user,
                         const std::string& password, const Json::Value& options, const std::string& capPath)
{
    const std::string vendor = OptText(options, "vendor", "");
    const std::string model = OptText(options, "model", "");
    const std::string videoMode = OptText(options, "video_mode", "");
    std::string channel = OptText(options, "channel", "1");
    const bool blGeneric = IsGenericApi(vendor, model);

    std::string path;
    if (blGeneric) {
        std::string folder;
        if (CheckAndMakeCapDir(folder) != 0) {
            return nullptr;
        }
        path = capPath.empty() ? GetCapFilePath(vendor, model, ownerId, host, port, folder) : capPath;
        if (!IsCapFileUsable(path, vendor, model)) {
            const std::string tmpPath = GetTmpCapFilePath(ownerId, host, port);
            if (IsCapFileUsable(tmpPath, vendor, model)) {
                path = tmpPath;
                channel.clear();
            } else {
                path.clear();
            }
        }
    }

    DeviceCap cap;
    if (cap.Load(devType, options, path) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Get device[%d] capability failed\n", devType);
        return nullptr;
    }
    if (blGeneric && channel.empty()) {
        channel = cap.GetDefChannel();
    }

    const std::string apiName = cap.GetAPIName();
    const ApiNameRegistry& registry = ActiveApiNameRegistry();
    const DriverMaker make = registry.Find(apiName);
    if (!make) {
        return nullptr;
    }
    DriverArgs args;
    args.host = host;
    args.port = port;
    args.user = user;
    args.password = password;
    args.channel = channel;
    args.cap = &cap;
    args.blTls = OptBool(options, "over_ssl", false);
    args.blInitProfToken = OptBool(options, "blInitProfToken", true);
    DeviceAPI* api = make(args, registry);
    if (api) {
        api->SetAPIName(apiName);
        api->SetVideoMode(videoMode);
    }
    return api;
}

DeviceAPI* NewDeviceAPI(int devType, int ownerId, const std::string& host, int port, const std::string& user,
                        const std::string& password, const Json::Value& options, const std::string& streamPath,
                        const STM_PROFILE& profile, const std::string& capPath)
{
    DeviceAPI* api = NewSupportAPI(devType, ownerId, host, port, user, password, options, capPath);
    if (!api) {
        const SpeakerFallbackMaker speaker = UserDefinedSpeakerMaker();
        if (devType == 512 && speaker) {
            api = speaker(host, port, user, password, "1");
        } else {
            DriverArgs args;
            args.host = host;
            args.port = port;
            args.user = user;
            args.password = password;
            args.channel = "1";
            args.streamPath = streamPath;
            api = UserDefinedFallbackRow().make(args, ActiveApiNameRegistry());
        }
    }
    api->SaveStmProfileParams(profile);
    return api;
}
