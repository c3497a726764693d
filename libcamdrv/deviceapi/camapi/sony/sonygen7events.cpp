// SONYAPI_GEN7: alarm data, object (motion) detection, tampering detection, digital-input
// normal states and the audio input codec.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/valuemap.h"
#include "owdebuglog.h"
#include "utils/textint.h"

namespace {

// The whole picture of a resolution as the clockwise corners "0,0,W-1,0,W-1,H-1,0,H-1".
std::string Gen7FullDetArea(const std::string& reso)
{
    const std::string w = std::to_string(DPCommonUtils::GetResoWidth(reso) - 1);
    const std::string h = std::to_string(DPCommonUtils::GetResoHeight(reso) - 1);
    return "0,0," + w + ",0," + w + "," + h + ",0," + h;
}

const kit::ValueMap kGen7AudioCodecs = {{2, "g711_64"}, {3, "g726_40"}, {4, "aac48_128"}};

}  // namespace

int SONYAPI_GEN7::SetAlarmDataOn(int waitSeconds)
{
    return sony::SetAlarmData(*this, waitSeconds);
}

int SONYAPI_GEN7::SetAlarm()
{
    return SetAlarmDataOn(0);
}

int SONYAPI_GEN7::SetTamperingDet()
{
    const int ret = SetAlarmDataOn(0);
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("tamper", "tamper.cgi"));
    edit.Want("TamperingFunc", "on");
    return edit.Commit();
}

int SONYAPI_GEN7::SetMotion(int)
{
    int ret = SetAlarmDataOn(2);
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("objectdetection", "objectdetection.cgi"));
    std::string area;
    std::string maxSize;
    if ((ret = edit.Current("DetAreaWin1", area)) != 0 || (ret = edit.Current("MODMaxObjectSize", maxSize)) != 0) {
        OWPrintf(OW_LOG, "", "", __FILE__, __LINE__, __func__, "Get MD parameter failed[%d]\n", ret);
        return ret;
    }
    if (!area.empty()) {
        return 0;  // the camera's own area stays
    }
    const std::string reso = GetStmMaxReso(1);
    if (DPCommonUtils::GetResoWidth(reso) <= 0 || DPCommonUtils::GetResoHeight(reso) <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;  // no picture size to cover
    }
    // The area, the size and the order to keep them go out together.
    return sony::Command(*this, "objectdetection.cgi",
                         {{"DetAreaWin1", Gen7FullDetArea(reso)},
                          {"MODMaxObjectSize",
                           DPCommonUtils::GetResoWidthStr(reso) + "," + DPCommonUtils::GetResoHeightStr(reso)},
                          {"SaveCurrentSetting", "on"}});
}

int SONYAPI_GEN7::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(1);
    const auto size = params.find(4);
    if (sensitivity == params.end() || size == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(sensitivity->second);
    const int z = TextToInt(size->second);
    kit::ParamEdit edit(*this, sony::InquiryPage("objectdetection", "objectdetection.cgi"));
    std::string current;
    int ret = edit.Current("MODMinObjectSize", current);
    if (ret != 0) {
        return ret;
    }
    // The camera takes the two values in requests of their own.
    edit.Want("MODThreshold1", std::to_string(255 - (s - 1) * 255 / 98));
    if ((ret = edit.Commit()) != 0) {
        return ret;
    }
    const std::string minSize = z < 0 ? "" : z < 24 ? "24,24" : std::to_string(z) + "," + std::to_string(z);
    if (minSize == current) {
        return 0;
    }
    return sony::Command(*this, "objectdetection.cgi", {{"MODMinObjectSize", minSize}});
}

int SONYAPI_GEN7::SetDINormalState(const std::map<int, int>& states)
{
    std::string reply;
    const int ret = sony::Inquire(*this, "sensor", reply);
    sony::Pairs pairs;
    for (const auto& kv : states) {
        if (kv.second == 0 || kv.second == 1) {
            pairs.emplace_back("ModeSensor" + std::to_string(kv.first + 1), kv.second == 0 ? "make" : "break");
        }
    }
    if (pairs.empty()) {
        return ret;
    }
    std::sort(pairs.begin(), pairs.end());
    return sony::Command(*this, "sensor.cgi", pairs);
}

int SONYAPI_GEN7::SetAudio(int audioType)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    if (!kGen7AudioCodecs.HasCode(audioType)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return sony::SetAudioIn(*this, kGen7AudioCodecs.ToCam(audioType));
}
