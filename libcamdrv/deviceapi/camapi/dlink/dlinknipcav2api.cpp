// NIPCA generation 2: class, writes, connection, restart, motion and PIR detection, outputs,
// audio.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(dlinknipcav2, DLinkNIPCAAPI_V2, NewCommonForm);

namespace {

// The PIR sensitivity steps of the camera.
std::string Nipca2PirSensitivity(const std::string& level)
{
    const int v = TextToInt(level);
    return v <= 34 ? "0" : v <= 69 ? "50" : "100";
}

}  // namespace

DLinkNIPCAAPI_V2::DLinkNIPCAAPI_V2(const std::string& host, int port, const std::string& user,
                                   const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

DLinkNIPCAAPI_V2::~DLinkNIPCAAPI_V2() = default;

int DLinkNIPCAAPI_V2::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    return SetParams(path, {{key, value}});
}

int DLinkNIPCAAPI_V2::SetParams(const std::string& path, const std::map<std::string, std::string>& params)
{
    dlink::WriteForm form;
    form.blPost = true;
    form.blSendEmpty = true;
    DRVLOG(LOG_LEVEL_INFO, "set params %s (%zu keys)\n", path.c_str(), params.size());
    return dlink::WritePairs(*this, path, params, form);
}

int DLinkNIPCAAPI_V2::TestConn()
{
    return dlink::SendCommand(*this, dlink::kStreamInfoPage, {});
}

int DLinkNIPCAAPI_V2::GetModel(std::string& model)
{
    dlink::Pairs keys{{"model", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kInfoPage, keys, true);
    if (ret == 0) {
        model = keys["model"];
    }
    return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;
}

int DLinkNIPCAAPI_V2::RestartCam()
{
    return dlink::SendCommand(*this, dlink::kAdminRebootPage, {{"reboot", "true"}});
}

int DLinkNIPCAAPI_V2::SetMotion(int /*sensitivity*/)
{
    dlink::Pairs cur{{"enable", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    if (cur["enable"] != "no") {
        return 0;
    }
    return SetParams(dlink::kMotionPage, {{"enable", "yes"}, {"mbmask", std::string(300, 'F')}});
}

int DLinkNIPCAAPI_V2::SetMDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int wanted = TextToInt(params.at(1));
    dlink::Pairs cur{{"sensitivity", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    if (wanted < 0 || cur["sensitivity"] == itos(wanted)) {
        return 0;
    }
    return SetParam(dlink::kMotionPage, "sensitivity", itos(wanted));
}

int DLinkNIPCAAPI_V2::SetPirDet()
{
    dlink::Pairs cur{{"pir", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get PD params failed.\n");
        return ret;
    }
    if (cur["pir"] == "yes") {
        return 0;
    }
    ret = SetParams(dlink::kMotionPage, {{"pir", "yes"}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Set PD params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V2::SetPDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    dlink::Pairs cur{{"pir_sensitivity", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get PD params failed.\n");
        return ret;
    }
    const std::string wanted = Nipca2PirSensitivity(params.at(1));
    if (cur["pir_sensitivity"] == wanted) {
        return 0;
    }
    ret = SetParams(dlink::kMotionPage, {{"pir_sensitivity", wanted}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Set PD params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V2::GetDOCurrentState(std::map<int, int>& states)
{
    dlink::Pairs outs;
    for (int i = 1; i <= m_DevCap.GetDOCnt(); ++i) {
        outs["out" + itos(i)] = "";
    }
    const int ret = dlink::ReadKeys(*this, dlink::kIoPage, outs, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        auto it = outs.find("out" + itos(kv.first + 1));
        kv.second = (it != outs.end() && it->second == "on") ? 1 : 0;
    }
    return 0;
}

int DLinkNIPCAAPI_V2::TriggerDO(int output, bool blOn)
{
    return SetParam(dlink::kIoPage, "out" + itos(output + 1), dlink::OnOff(blOn));
}

int DLinkNIPCAAPI_V2::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    int ret = 0;
    if (m_DevCap.IsApiSpecified("OPEN_MIC")) {
        dlink::Pairs mic{{"enable", ""}};
        ret = dlink::ReadKeys(*this, dlink::kMicPage, mic, false);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Get mic params failed, %d.\n", ret);
            return ret;
        }
        if (mic["enable"] != "yes") {
            ret = SetParam(dlink::kMicPage, "enable", "yes");
            if (ret != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Set audio enable failed, %d.\n", ret);
                return ret;
            }
        }
    }
    dlink::Pairs cur{{"codec", ""}};
    ret = dlink::ReadKeys(*this, dlink::kAudioProfilePage, cur, false);
    if (ret != 0) {
        return ret;
    }
    if (setting != 1 && setting != 2 && setting != 4) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // The camera's stream carries PCM for every codec the recorder takes from it.
    if (cur["codec"] == "PCM") {
        return 0;
    }
    ret = SetParams(dlink::kAudioPage, {{"codec", "PCM"}, {"profileid", "1"}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set audio failed.\n");
        return ret;
    }
    kit::WaitAfterChange(3)();
    return 0;
}
