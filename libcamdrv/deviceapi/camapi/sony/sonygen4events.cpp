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
    return sony::SetJpegMotionWindow(*this, m_DevCap.GetResoList(VDO_TYPE_MJPEG));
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
    return sony::SetOd99Params(*this, t, o);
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
