// AXISAPI_V5: server presets of the PTZ configuration CGI, their listing and recall, and the
// home position.
#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const char* const kPtzConfig = "axis-cgi/com/ptzconfig.cgi";
const int kPresetSettleSec = 2;

bool IsAcceptedConfigResult(int ret)
{
    // The CGI answers some accepted changes with a body the client does not take.
    return ret == 0 || ret == RET_CAMAPI_RESPONSE_ERROR;
}

// The camera's preset store settles after a change before the next request.
void SettlePresets()
{
    const kit::WaitAfterChange wait(kPresetSettleSec);
    wait();
}

}  // namespace

std::string AXISAPI_V5::GetPresetCamera() const
{
    if (m_Channel == "Custom View") {
        return "2";
    }
    if (m_DevCap.IsApiSpecified("GET_PRESET_BY_CHENNEL")) {
        return CameraNo();
    }
    if (m_DevCap.IsApiSpecified("SINGLE_PRESET")) {
        return "1";
    }
    return m_Channel;
}

std::string AXISAPI_V5::GetPresetQueryPath() const
{
    kit::QueryBuilder q;
    q.Add("query", m_DevCap.IsApiSpecified("GET_PRESET_V2") ? "presetposcamdata" : "presetposall")
        .Add("camera", GetPresetCamera());
    return q.AppendTo("axis-cgi/com/ptz.cgi");
}

// The preset listing of the preset camera: 6 for a reply that lists no presets.
int AXISAPI_V5::ReadPresetListing(std::string& reply)
{
    const int ret = SendQuery(GetPresetQueryPath(), reply, 10);
    if (ret != 0) {
        return ret;
    }
    return reply.find("Preset") == std::string::npos ? RET_CAMAPI_RESPONSE_ERROR : 0;
}

int AXISAPI_V5::GetPresetCnt()
{
    if (m_DevCap.GetPresetCnt() > 0) {
        return m_DevCap.GetPresetCnt();
    }
    const bool byChannel = m_DevCap.IsApiSpecified("GET_PRESET_BY_CHENNEL");
    const StreamCap* stm = m_DevCap.GetStmCap(m_TvStandard, m_Fov, m_LiveStm.StmNo, byChannel ? m_Channel : "",
                                              byChannel ? m_MountType : 0, byChannel ? m_VideoMode : "");
    return stm ? stm->GetPresetCnt() : m_DevCap.GetPresetCnt();
}

// POST of the configuration CGI with one action pair for the preset camera.
int AXISAPI_V5::PostPresetConfig(const std::string& action, const std::string& value)
{
    kit::QueryBuilder q;
    q.Add("camera", GetPresetCamera()).Add(action, value);
    return SendHttpPostPassiveAuth(q.AppendTo(kPtzConfig));
}

int AXISAPI_V5::SetPreset(int pos, std::string name)
{
    const int number = pos + 1;
    if (m_DevCap.IsApiSpecified("HOME_IN_PRESET")) {
        name = kPresetNameMarker + std::to_string(number);
        pos = number;
    }
    int ret = IsPresetValid(pos, name, false);
    if (ret != 0) {
        return ret;
    }
    if (name.find('~') != std::string::npos) {
        AXISLOG(LOG_LEVEL_INFO, "Invalid preset name: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (name.size() >= 32) {
        AXISLOG(LOG_LEVEL_INFO, "Invalid preset name: %s at Pos %d\n", name.c_str(), pos);
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Only the camera preset of this position is replaced; the others stay.
    ret = PostPresetConfig("removeserverpresetno", std::to_string(number));
    if (!IsAcceptedConfigResult(ret)) {
        AXISLOG(LOG_LEVEL_INFO, "Del preset failed. errno = %d\n", ret);
        return ret;
    }
    ret = PostPresetConfig("setserverpresetname", name);
    if (!IsAcceptedConfigResult(ret)) {
        AXISLOG(LOG_LEVEL_INFO, "Set preset failed. errno = %d\n", ret);
        return ret;
    }
    SettlePresets();
    return 0;
}

int AXISAPI_V5::DelPreset(int pos, std::string /*name*/)
{
    int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    ret = PostPresetConfig("removeserverpresetno", std::to_string(pos + 1));
    if (!IsAcceptedConfigResult(ret)) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to del preset %d. errno = %d\n", pos, ret);
        return ret;
    }
    SettlePresets();
    AXISLOG(LOG_LEVEL_INFO, "Perset #%d is removed!\n", pos + 1);
    return 0;
}

int AXISAPI_V5::GetPresets(std::map<int, std::string>& presets)
{
    const int count = GetPresetCnt();
    if (count < 1) {
        AXISLOG(LOG_LEVEL_INFO, "No preset cabability\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string reply;
    const int ret = ReadPresetListing(reply);
    if (ret != 0) {
        if (ret != RET_CAMAPI_RESPONSE_ERROR) {
            AXISLOG(LOG_LEVEL_INFO, "Get presets failed.\n");
        }
        return ret;
    }
    const bool v2 = m_DevCap.IsApiSpecified("GET_PRESET_V2");
    for (int n = 1; n <= count; ++n) {
        std::string name;
        kit::FindCaseFreeEnd(reply, "presetposno" + std::to_string(n), name);
        if (v2) {
            name = name.substr(0, name.find(':'));
        }
        if (!name.empty() && name != "Home") {
            presets[n - 1] = name;
        }
    }
    return 0;
}

int AXISAPI_V5::LensPreset(int pos, std::string name)
{
    return DoSpeedPreset(pos, name, 50);
}

int AXISAPI_V5::LensSpeedPreset(int pos, std::string name, int speed)
{
    return DoSpeedPreset(pos, name, GetSpeedBySpeedLevel(speed, m_DevCap.GetPresetSpeedRange()));
}

int AXISAPI_V5::DoSpeedPreset(int pos, const std::string& name, int speed)
{
    AXISLOG(LOG_LEVEL_DEBUG, "Lens preset: [pos:%d] [name:%s]!\n", pos, name.c_str());
    const int ret = IsPresetIdValid(pos);
    if (ret != 0) {
        return ret;
    }
    std::string req = "axis-cgi/com/ptz.cgi?gotoserverpresetno=" + std::to_string(pos + 1) + "&speed=" +
                      std::to_string(speed);
    if (m_DevCap.IsApiSpecified("PRESET_APPEND_CHANNEL")) {
        req += "&camera=" + CameraNo();
    }
    return SendHttpGetPassiveAuth(req, 10);
}

int AXISAPI_V5::SetPTZHome(int pos, const std::string& name)
{
    int home = -1;
    int ret = GetDefaultHomePosition(home);
    if (ret != 0) {
        return ret;
    }
    kit::QueryBuilder q;
    q.Add("camera", GetPresetCamera()).Add("setserverpresetname", pos < 0 || pos == home ? "Home" : name)
        .Add("home", "yes");
    ret = SendHttpPostPassiveAuth(q.AppendTo(kPtzConfig));
    if (!IsAcceptedConfigResult(ret)) {
        AXISLOG(LOG_LEVEL_INFO, "Set PTZ home failed. errno = %d\n", ret);
        return ret;
    }
    SettlePresets();
    return 0;
}

int AXISAPI_V5::GetDefaultHomePosition(int& pos)
{
    const int count = DeviceAPI::GetPresetCnt();
    if (count < 1) {
        AXISLOG(LOG_LEVEL_INFO, "No preset cabability\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string reply;
    const int ret = ReadPresetListing(reply);
    if (ret != 0) {
        return ret;
    }
    for (int n = 1; n <= count; ++n) {
        std::string name;
        kit::FindCaseFreeEnd(reply, "presetposno" + std::to_string(n), name);
        if (name == "Home") {
            pos = n - 1;
            return 0;
        }
    }
    return 0;
}

int AXISAPI_V5::GetPTZHomePosition(int& pos)
{
    std::string index;
    if (m_DevCap.IsApiSpecified("GET_PRESET_BY_CHENNEL")) {
        index = ImageSource();
    } else {
        index = m_Channel == "Custom View" ? "1" : "0";
    }
    std::string value;
    const int ret = vapix::GetParam(*this, "root.PTZ.Preset.P" + index + ".HomePosition", value, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can't get home position.\n");
        return ret;
    }
    pos = TextToInt(value) - 1;
    return 0;
}
