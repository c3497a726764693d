// SONYAPI_GEN4: alarm data, motion window 1 over the whole JPEG picture, its thresholds and
// the audio input.
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen4api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/waits.h"
#include "owdebuglog.h"
#include "utils/textint.h"

int SONYAPI_GEN4::SetAlarm()
{
    return sony::SetAlarmData(*this, 0);
}

int SONYAPI_GEN4::SetMotion(int)
{
    int ret = sony::SetAlarmData(*this, 0);
    if (ret != 0) {
        return ret;
    }
    std::string size;
    if ((ret = sony::GetValue(*this, "camera", "JpImageSize", size)) != 0) {
        return ret;
    }
    const std::string width = size.substr(0, size.find(','));
    std::string reso;
    for (const std::string& r : m_DevCap.GetResoList(VDO_TYPE_MJPEG)) {
        if (!width.empty() && r.find(width) != std::string::npos) {
            reso = r;
            break;
        }
    }
    const size_t x = reso.find('x');
    if (x == std::string::npos) {
        return RET_CAMAPI_FAIL;  // no picture size for the window: no window at all
    }
    std::string window;
    sony::GetValue(*this, "motiondetection", "Od99Win1", window);  // a failed read: the window is off
    if (window == "on") {
        return 0;
    }
    return sony::Command(*this, "motiondetection.cgi",
                         {{"Od99Mode", "mod"},
                          {"Od99Win1", "on"},
                          {"Od99Win1Area", "1,1," + reso.substr(0, x) + "," + reso.substr(x + 1)},
                          {"Od99Win1Mode", "det"},
                          {"PositionMode", "current"}});
}

int SONYAPI_GEN4::SetMDParam(const std::map<int, std::string>& params)
{
    const auto threshold = params.find(3);
    const auto object = params.find(4);
    if (threshold == params.end() || object == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int t = TextToInt(threshold->second);
    const int o = TextToInt(object->second);
    std::map<std::string, std::string> values = {
        {"Od99MinObjectSize", ""}, {"Od99ThresholdB", ""}, {"Od99ThresholdG", ""}, {"Od99ThresholdR", ""}};
    const int ret = sony::ReadValues(*this, "motiondetection", values);
    if (ret != 0) {
        return ret;
    }
    if (t >= 0) {
        values["Od99ThresholdR"] = values["Od99ThresholdG"] = values["Od99ThresholdB"] = std::to_string(t);
    }
    if (o >= 0) {
        values["Od99MinObjectSize"] = o < 35 ? "8,8" : o < 70 ? "32,32" : "64,64";
    }
    // These cameras take the motion values written whole, changed or not.
    return sony::WriteValues(*this, "motiondetection.cgi", values);
}

int SONYAPI_GEN4::SetAudio(int audioType)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    const int ret = sony::SetAudioInVolume(*this, audioType, 4);
    if (ret != 0 && ret != RET_CAMAPI_INVALID_PARAM) {
        OWPrintf(OW_LOG, "", "", "deviceapi/camapi/camapi-sony-gen4", __LINE__, "SetAudio", "Failed to set audio (%d)\n",
                 ret);
    }
    return ret;
}
