// AXISAPI_V5: trigger data of motion, tampering, audio and inputs, the full-frame motion window
// and the detection parameters of the recorder's detectors.
#include <algorithm>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "utils/textint.h"

namespace {

const char* const kMotionWinName = "ow_md_win";

// The recorder's detection parameter ids.
enum DetParamId { kSensitivity = 1, kObjectSize = 4, kLevel = 5, kDuration = 6, kHistory = 8 };

bool HasIds(const std::map<int, std::string>& params, std::initializer_list<int> ids)
{
    return std::all_of(ids.begin(), ids.end(), [&](int id) { return params.count(id) > 0; });
}

}  // namespace

int AXISAPI_V5::SendTriggerData(const std::vector<std::string>& flags, bool blIoPorts)
{
    const std::string n = ImageSource();
    std::string req = "/axis-cgi/param.cgi?action=update&Image.I" + n + ".MPEG.UserDataEnabled=yes" +
                      "&Image.TriggerDataEnabled=yes";
    for (const std::string& flag : flags) {
        req += "&Image.I" + n + ".TriggerData." + flag + "=yes";
    }
    if (blIoPorts && m_DevCap.IsApiSpecified("CONFIGURABLE_IO_TYPE")) {
        // Doorbell buttons hold the first port numbers, then the inputs, then the outputs.
        const int inputs = m_DevCap.GetDICnt();
        const int outputs = m_DevCap.GetDOCnt();
        const int doorbells = m_DevCap.GetDoorbellCnt();
        for (int i = 0; i < inputs + outputs; ++i) {
            req += "&IOPort.I" + std::to_string(doorbells + i) + ".Direction=" + (i < inputs ? "input" : "output");
        }
    }
    return SendHttpGetPassiveAuth(req, 10);
}

int AXISAPI_V5::EnableMotionTriggerData()
{
    return SendTriggerData({"MotionDetectionEnabled", "MotionLevelEnabled"}, false);
}

int AXISAPI_V5::SetTamperingDet()
{
    return m_DevCap.IsBypassSetting() ? 0 : SendTriggerData({"TamperingEnabled"}, false);
}

int AXISAPI_V5::SetAudioDet()
{
    return m_DevCap.IsBypassSetting() ? 0 : SendTriggerData({"AudioEnabled"}, false);
}

int AXISAPI_V5::SetAlarm()
{
    return m_DevCap.IsBypassSetting() ? 0 : SendTriggerData({"IOEnabled"}, true);
}

int AXISAPI_V5::SetPirDet()
{
    return 0;
}

int AXISAPI_V5::SetMotion(int /*sensitivity*/)
{
    if (m_DevCap.IsBypassSetting()) {
        return 0;
    }
    if (EnableMotionTriggerData() != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to enable camera MD flag.\n");
    }
    if (m_DevCap.GetMotionRoiInfo()[1] != 0) {
        return 0;  // regions are the recorder's, through the region operations
    }
    return SetFullMotionWindow();
}

int AXISAPI_V5::CheckMotionWinName(const std::string& n)
{
    std::string name;
    if (vapix::GetParam(*this, "Motion.M" + n + ".Name", name, false) != 0) {
        return 2;
    }
    return name == kMotionWinName ? 0 : 1;
}

int AXISAPI_V5::SetFullMotionWindow()
{
    std::list<std::string> channels{"0"};
    if (m_DevCap.IsApiSpecified("MULTI_CHANNEL_MD")) {
        channels = m_DevCap.GetChannelList();
        if (m_DevCap.IsApiSpecified("USE_QUAD_COMBINE_CHANNELS")) {
            channels.remove("quad");
        }
    }
    for (const std::string& channel : channels) {
        const std::string n = ImageSource(channel);
        const int state = CheckMotionWinName(n);
        if (state == 0) {
            continue;
        }
        const std::string p = "&root.Motion.M" + n;
        const std::string req = std::string("/axis-cgi/admin/param.cgi?action=") + (state == 1 ? "update" : "add") +
                                "&group=Motion&template=motion" + p + ".Name=" + kMotionWinName + p + ".Top=0" + p +
                                ".Left=0" + p + ".Bottom=9999" + p + ".Right=9999" + p + ".ImageSource=" + n;
        const int ret = SendHttpGetPassiveAuth(req, 10);
        if (ret != 0) {
            return ret;
        }
    }
    return 0;
}

bool AXISAPI_V5::ChkMotionWinExist(const std::string& source)
{
    int count = 0;
    if (!m_DevCap.GetApiSpecifiedVal("MULTI_CHANNEL_ROI", count) || count < 1) {
        AXISLOG(LOG_LEVEL_NOTICE, "You have to set API_SPEC_MULTI_CHANNEL_ROI key !\n");
        return false;
    }
    vapix::ParamMap wanted;
    for (int i = 0; i < count; ++i) {
        wanted["Motion.M" + std::to_string(i) + ".Name"];
        wanted["Motion.M" + std::to_string(i) + ".ImageSource"];
    }
    std::set<std::string> listed;
    if (vapix::GetParams(*this, "Motion", wanted, true, &listed) != 0) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::string key = "Motion.M" + std::to_string(i) + ".ImageSource";
        if (listed.count(key) && wanted[key] == source) {
            return true;
        }
    }
    return false;
}

int AXISAPI_V5::AddDefMotionWindow()
{
    const std::string s = ImageSource();
    if (ChkMotionWinExist(s)) {
        return 0;
    }
    return SendHttpGetPassiveAuth(std::string("/axis-cgi/admin/param.cgi?action=add&group=Motion&template=motion") +
                                      "&Motion.M.Name=" + kMotionWinName + "&Motion.M.Top=0&Motion.M.Left=0" +
                                      "&Motion.M.Bottom=9999&Motion.M.Right=9999&Motion.M.ImageSource=" + s,
                                  10);
}

// The channels a multi-channel setter addresses: every channel of the list but "quad" when the
// driver is on the combined view, else the one channel.
std::list<std::string> AXISAPI_V5::AddressedChannels(const std::string& channel) const
{
    if (m_DevCap.IsApiSpecified("USE_QUAD_COMBINE_CHANNELS") && m_Channel == "quad") {
        std::list<std::string> all = m_DevCap.GetChannelList();
        all.remove("quad");
        return all;
    }
    return {channel};
}

int AXISAPI_V5::SetMDParam(const std::map<int, std::string>& params)
{
    if (!HasIds(params, {kSensitivity, kObjectSize, kHistory})) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.GetMotionRoiInfo()[1] != 0) {
        AXISLOG(LOG_LEVEL_INFO, "This camera support setting roi. So ignore setting MD params.\n");
        return 0;
    }
    const std::string c = m_DevCap.IsApiSpecified("MULTI_CHANNEL_MD") ? CameraNo() : "0";
    const std::pair<const char*, int> values[] = {{".Sensitivity", kSensitivity},
                                                  {".ObjectSize", kObjectSize},
                                                  {".History", kHistory}};
    vapix::ParamMap wanted;
    for (const std::string& t : AddressedChannels(c)) {
        for (const auto& v : values) {
            wanted["root.Motion.M" + ImageSource(t) + v.first];
        }
    }
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, "Motion", wanted, false, &listed);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    for (const std::string& t : AddressedChannels(c)) {
        for (const auto& v : values) {
            const int64_t value = TextToInt64(params.at(v.second));
            const std::string key = "root.Motion.M" + ImageSource(t) + v.first;
            if (value >= 0 && listed.count(key) && wanted[key] != std::to_string(value)) {
                wanted[key] = std::to_string(value);
                changed = true;
            }
        }
    }
    return changed ? vapix::SetParams(*this, vapix::ListedOnly(wanted, listed)) : 0;
}

int AXISAPI_V5::SetTDParam(const std::map<int, std::string>& params)
{
    const std::string c = m_DevCap.IsApiSpecified("MULTI_CHANNEL_TD") ? CameraNo() : "0";
    const auto duration = params.find(kDuration);
    if (duration == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    vapix::ParamMap wanted;
    for (const std::string& t : AddressedChannels(c)) {
        wanted["root.Tampering.T" + ImageSource(t) + ".MinDuration"];
    }
    if (wanted.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::set<std::string> listed;
    const int ret = vapix::GetParams(*this, "Tampering", wanted, false, &listed);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    for (auto& kv : wanted) {
        if (listed.count(kv.first) && kv.second != duration->second) {
            kv.second = duration->second;
            changed = true;
        }
    }
    return changed ? vapix::SetParams(*this, vapix::ListedOnly(wanted, listed)) : 0;
}

int AXISAPI_V5::SetADParam(const std::map<int, std::string>& params)
{
    const auto level = params.find(kLevel);
    if (level == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string key = "root.AudioSource.A0.AlarmLevel";
    vapix::ParamMap wanted{{key, ""}};
    std::set<std::string> listed;
    const int ret = vapix::GetParams(*this, "AudioSource.A0", wanted, false, &listed);
    if (ret != 0) {
        return ret;
    }
    if (!listed.count(key)) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return wanted[key] == level->second ? 0 : vapix::SetParam(*this, key, level->second);
}

int AXISAPI_V5::SetPDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(kSensitivity);
    if (sensitivity == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = vapix::GetParam(*this, "root.PIRSensor.Sensitivity", current, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get PIR Sensitivity. (%d)\n", ret);
        return ret;
    }
    if (current == sensitivity->second) {
        return 0;
    }
    ret = vapix::SetParam(*this, "root.PIRSensor.Sensitivity", sensitivity->second);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Fail to set PIR Sensitivity. (%d)\n", ret);
    }
    return ret;
}
