// DAHUAAPI: which analytics applications the camera offers. Four groups of applications are
// asked of the camera one after the other (smart plan, common events, human and vehicle,
// temperature); a group whose read fails leaves its entries as they were.
#include <json/json.h>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kAnalyseCaps[] = "/cgi-bin/devVideoAnalyse.cgi?action=getcaps&channel=";

// Camera rule names of the smart plan and the applications they are.
const std::map<std::string, std::string>& GetSmartPlanAppNames()
{
    static const std::map<std::string, std::string> kNames{{"FaceDetection", "FaceDetect"},
                                                           {"CrossLineDetection", "Tripwire"},
                                                           {"CrossRegionDetection", "Intrusion"},
                                                           {"LeftDetection", "ObjectAbandoned"},
                                                           {"TakenAwayDetection", "ObjectMissing"}};
    return kNames;
}

enum { kGroupSmartPlan, kGroupCommon, kGroupHumanVehicle, kGroupTemp };

// The application names of a group.
std::set<std::string> SetAppGroup(int group, bool blSmartPlanRead)
{
    std::set<std::string> names;
    const bool smartPlan = group == kGroupSmartPlan || (group == kGroupCommon && !blSmartPlanRead);
    if (smartPlan) {
        for (const auto& kv : GetSmartPlanAppNames()) {
            names.insert(kv.second);
        }
    }
    if (group == kGroupCommon) {
        names.insert("SceneChange");
    } else if (group == kGroupHumanVehicle) {
        names.insert({"Human", "Vehicle"});
    } else if (group == kGroupTemp) {
        names.insert({"HighTemperatureWarning", "LowTemperatureWarning"});
    }
    return names;
}

void AddHumanVehicle(const std::string& type, std::set<std::string>& caps)
{
    if (type == "Human" || type == "Vehicle") {
        caps.insert(type);
    }
}

}  // namespace

void DAHUAAPI::UpdateAppInstalled(std::list<std::map<std::string, std::string>>& apps,
                                  const std::set<std::string>& caps, const std::set<std::string>& installed,
                                  const std::set<std::string>& group, bool blRead)
{
    for (auto& app : apps) {
        const auto name = app.find("name");
        if (name == app.end() || group.count(name->second) == 0) {
            continue;
        }
        if (caps.count(name->second) || installed.count(name->second)) {
            app["installed"] = "yes";
        } else if (blRead) {
            app["installed"] = "no";
        }
    }
}

int DAHUAAPI::GetAPPSmartPlanCap(std::set<std::string>& caps)
{
    const std::string channel = std::to_string(TextToInt(m_Channel));
    std::string reply;
    const int ret =
        SendDahuaHttpGet(kAnalyseCaps + channel, reply, 10, 40960, true, DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        return ret;
    }
    const std::string rules = "caps.SupportedScenes.Normal.SupportedRules.";
    for (const auto& kv : GetSmartPlanAppNames()) {
        const std::string key = kv.first == "FaceDetection" ? "caps.SupportedScenes.FaceDetection" : rules + kv.first;
        if (reply.find(key) != std::string::npos) {
            caps.insert(kv.second);
        }
    }
    return 0;
}

int DAHUAAPI::GetAPPCommonCap(std::set<std::string>& caps, bool blSmartPlanRead)
{
    DPNet::HttpClientParam param = m_HttpParam;
    param.blBufferedRead = false;
    param.path = "/cgi-bin/eventManager.cgi?action=getExposureEvents";
    std::string reply;
    const int ret = SendHttpGetV2(param, reply);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get app cap [%d].\n", ret);
        return ret;
    }
    if (reply.find("events[0]") == std::string::npos) {
        DAHUALOG(LOG_LEVEL_INFO, "Wrong reponse format [%s].\n", reply.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    std::map<std::string, std::string> names{{"VideoAbnormalDetection", "SceneChange"}};
    if (!blSmartPlanRead) {
        names.insert(GetSmartPlanAppNames().begin(), GetSmartPlanAppNames().end());
    }
    for (const std::string& line : String2StrList(reply, "\n")) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string value = line.substr(eq + 1, line.find('\r', eq + 1) - (eq + 1));
        const auto it = names.find(value);
        if (it != names.end()) {
            caps.insert(it->second);
        }
    }
    return 0;
}

int DAHUAAPI::GetAPPHumanVehicleCapByWebV2(std::set<std::string>& caps)
{
    Json::Value table;
    const int ret = GetSettingsArr("SmartMotionDetect", table);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get smart motion detection cap by WebV2 (%d)\n", ret);
        return ret;
    }
    if (!table.isArray()) {
        // A path into anything else would be found whatever it names.
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get smart motion detection cap by WebV2 (%d)\n", RET_CAMAPI_RESPONSE_ERROR);
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const std::string e = ".[" + GetChannelIndex(m_Channel) + "].";
    if (CheckJsonValueByPath(table, e + "Sensitivity")) {
        for (const char* type : {"Human", "Vehicle"}) {
            if (CheckJsonValueByPath(table, e + "ObjectTypes." + type)) {
                caps.insert(type);
            }
        }
    }
    return 0;
}

int DAHUAAPI::GetAPPHumanVehicleCap(std::set<std::string>& caps)
{
    std::map<std::string, std::string> read;
    for (int i = 0; i < 3; ++i) {
        read["caps.SupportedObjectTypes[" + std::to_string(i) + "]"];
    }
    const int ret = GetParams(kAnalyseCaps + std::string("0"), read, false, 10, true);
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : read) {
        AddHumanVehicle(kv.second, caps);
    }
    return 0;
}

int DAHUAAPI::GetAPPHumanVehicleCapByWeb(std::set<std::string>& caps)
{
    Json::Value request;
    request["method"] = "devVideoDetect.getCaps";
    request["params"] = Json::Value();
    Json::Value reply;
    const int ret = SendDahuaHttpJsonPost("/RPC2", request, reply, true);
    if (ret != 0 || !reply.isObject() || !reply["result"].isBool() || !reply["result"].asBool()) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get smart motion detection caps (%d)\n", ret);
        return RET_CAMAPI_FAIL;
    }
    bool missing = false;
    const Json::Value& types = GetJsonValueByPath(reply, ".params.caps.SmartMotion.SmartType", missing, false);
    if (missing || !types.isArray()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (const Json::Value& type : types) {
        if (type.isString()) {
            AddHumanVehicle(type.asString(), caps);
        }
    }
    return 0;
}

int DAHUAAPI::GetAPPTempCap(std::set<std::string>& caps)
{
    if (m_DevCap.GetModel().find("TPC") == std::string::npos) {
        return 0;
    }
    DPNet::HttpClientParam param = m_HttpParam;
    param.blBufferedRead = false;
    param.path = kAnalyseCaps + std::string("2");
    std::string reply;
    const int ret = SendHttpGetV2(param, reply);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get temp app cap [%d].\n", ret);
        return ret;
    }
    if (reply.find("AnatomyTempDetect") != std::string::npos) {
        caps.insert({"HighTemperatureWarning", "LowTemperatureWarning"});
    }
    return 0;
}

int DAHUAAPI::GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps)
{
    std::set<std::string> installed;
    for (const auto& app : m_DevCap.GetAppList()) {
        const auto yes = app.find("installed");
        const auto name = app.find("name");
        if (yes != app.end() && yes->second == "yes" && name != app.end()) {
            installed.insert(name->second);
        }
    }
    bool anyRead = false;
    auto mark = [&](int group, bool smartPlanRead, const std::set<std::string>& caps, bool read) {
        UpdateAppInstalled(apps, caps, installed, SetAppGroup(group, smartPlanRead), read);
        anyRead = anyRead || read;
    };

    std::set<std::string> caps;
    int ret = GetAPPSmartPlanCap(caps);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO,
                 "Failed to get app smart plan cap [%d]. Skip maintain smart plan cap by Cgi response.\n", ret);
    }
    const bool smartPlanRead = ret == 0;
    mark(kGroupSmartPlan, smartPlanRead, caps, smartPlanRead);

    caps.clear();
    ret = GetAPPCommonCap(caps, smartPlanRead);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get app common cap [%d]. Skip maintain common cap by Cgi response.\n",
                 ret);
    }
    mark(kGroupCommon, smartPlanRead, caps, ret == 0);

    caps.clear();
    ret = GetAPPHumanVehicleCapByWebV2(caps);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO,
                 "Failed to get app human & vehicle cap by WebV2 [%d]. Try get human & vehicle cap by Cgi\n", ret);
        ret = GetAPPHumanVehicleCap(caps);
    }
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get app human & vehicle cap [%d]. Try get human & vehicle cap by Web\n",
                 ret);
        ret = GetAPPHumanVehicleCapByWeb(caps);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO,
                     "Failed to get app human & vehicle cap [%d]. Skip maintain human & vehicle cap by Cgi "
                     "response.\n",
                     ret);
        }
    }
    mark(kGroupHumanVehicle, smartPlanRead, caps, ret == 0);

    caps.clear();
    ret = GetAPPTempCap(caps);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get app temp cap [%d]. Skip maintain temp cap by Cgi response.\n", ret);
    }
    mark(kGroupTemp, smartPlanRead, caps, ret == 0);
    return anyRead ? 0 : RET_CAMAPI_FAIL;
}
