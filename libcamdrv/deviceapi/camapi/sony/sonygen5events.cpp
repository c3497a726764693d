// SONYAPI_GEN5: alarm data, the whole-picture motion window, the motion parameters (the "Od99"
// keys, or lod.cgi on the newer models) and the audio input.
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "utils/textint.h"

namespace {

// The motion group is long on these cameras.
const int kGen5MotionTimeout = 30;
const int kGen5MotionBytes = 512000;

}  // namespace

int SONYAPI_GEN5::SetAlarm()
{
    return sony::SetAlarmData(*this, 0);
}

int SONYAPI_GEN5::SetMotion(int)
{
    int ret = sony::SetAlarmData(*this, 0);
    if (ret != 0 || m_DevCap.IsApiSpecified("MD_V2")) {
        return ret;
    }
    std::string size;
    if ((ret = sony::GetValue(*this, "camera", "ImageSize1", size)) != 0) {
        return ret;
    }
    const size_t comma = size.find(',');
    if (comma == std::string::npos) {
        return RET_CAMAPI_FAIL;
    }
    std::string reply;
    std::string window;
    // A failed read counts as a window that is off.
    if (sony::Inquire(*this, "motiondetection", reply, kGen5MotionTimeout, kGen5MotionBytes) == 0 &&
        sony::FindReplyValue(reply, "Od99Win1", window) && window == "on") {
        return 0;
    }
    return sony::Command(*this, "motiondetection.cgi",
                         {{"Od99Mode", "mod"},
                          {"Od99Win1", "on"},
                          {"Od99Win1Area", "1,1," + size.substr(0, comma) + "," + size.substr(comma + 1)},
                          {"Od99Win1Mode", "det"},
                          {"PositionMode", "current"}});
}

int SONYAPI_GEN5::SetMDParam(const std::map<int, std::string>& params)
{
    for (int id : {1, 2, 3, 4}) {
        if (params.find(id) == params.end()) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    const int sensitivity = TextToInt(params.at(1));
    const int threshold = TextToInt(params.at(3));
    const int size = TextToInt(params.at(4));
    if (m_DevCap.IsApiSpecified("MD_V2")) {
        kit::ParamEdit edit(*this, sony::InquiryPage("lod", "lod.cgi"));
        edit.Want("LODSensitivity", std::to_string(threshold));
        if (size >= 0) {
            edit.Want("LODMinObjectSize", size < 35 ? "small" : size < 70 ? "middle" : "large");
        }
        std::string current;
        const int ret = edit.Current("LODMinObjectSize", current);
        return ret != 0 ? ret : edit.Commit();
    }
    const int v = m_DevCap.IsApiSpecified("MD_PARAM_SENSITIVITY") ? 100 - sensitivity : threshold;
    return sony::SetOd99Params(*this, v, size, kGen5MotionTimeout, kGen5MotionBytes);
}

int SONYAPI_GEN5::SetAudio(int audioType)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    return sony::SetAudioInVolume(*this, audioType, m_DevCap.IsApiSpecified("SLEEP_LONGER") ? 10 : 4);
}
