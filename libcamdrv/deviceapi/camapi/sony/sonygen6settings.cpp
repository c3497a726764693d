// SONYAPI_GEN6: alarm data, the object-detection area and thresholds, the audio input and the
// camera parameters (time server, image flip, infrared cut filter, time stamp).
#include "deviceapi/camapi/sony/sonycamsettings.h"
#include "deviceapi/camapi/sony/sonygen6api.h"
#include "deviceapi/camapi/sony/sonygen6log.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kGen6AudioCodecs = {{2, "g711_64"}, {3, "g726_16"}, {4, "aac48_128"}};

// A flip that restarts the camera's video drops the connection: the camera is given this long
// before the flip is read back.
const int kGen6FlipDropSeconds = 150;

}  // namespace

int SONYAPI_GEN6::SetAlarm()
{
    const int ret = sony::SetAlarmData(*this, 0);
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Set alarm data enable parameter failed %d\n", ret);
    }
    return ret;
}

int SONYAPI_GEN6::SetMotion(int)
{
    int ret = sony::SetAlarmData(*this, 2);
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit edit(*this, sony::InquiryPage("objectdetection", "objectdetection.cgi", 30, 512000));
    std::string area;
    std::string size;
    if ((ret = edit.Current("DetAreaWin1", area)) != 0 || (ret = edit.Current("MODMaxObjectSize", size)) != 0) {
        return ret;
    }
    if (!area.empty()) {
        return 0;  // the camera's own area stays
    }
    const std::string reso = GetStmMaxReso(m_RecStm.StmNo);
    std::string wantSize = "1280,720";
    std::string wantArea = "1,1,1279,1,1279,719,1,719";
    if (reso == "1920x1080") {
        wantSize = "1920,1080";
        wantArea = "1,1,1919,1,1919,1079,1,1079";
    } else if (reso == "1280x1024") {
        wantSize = "1920,1080";  // the size these models take for their 1280x1024 picture
        wantArea = "1,1,1279,1,1279,1023,1,1023";
    }
    // The area first, on its own: the camera checks the size against it.
    if ((ret = sony::Command(*this, "objectdetection.cgi", {{"DetAreaWin1", wantArea}})) != 0) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    return size == wantSize ? 0 : sony::Command(*this, "objectdetection.cgi", {{"MODMaxObjectSize", wantSize}});
}

int SONYAPI_GEN6::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(1);
    const auto object = params.find(4);
    if (sensitivity == params.end() || object == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(sensitivity->second);
    const int o = TextToInt(object->second);
    kit::ParamEdit edit(*this, sony::InquiryPage("objectdetection", "objectdetection.cgi", 30, 512000));
    std::string current;
    int ret = edit.Current("MODMinObjectSize", current);
    if (ret != 0) {
        return ret;
    }
    // The camera takes the two values in requests of their own.
    edit.Want("MODThreshold", std::to_string(256 - (s - 1) * 255 / 98));
    if ((ret = edit.Commit()) != 0) {
        return ret;
    }
    const std::string minSize = o < 0 ? "" : o < 35 ? "24,24" : o < 70 ? "48,48" : "96,96";
    return minSize == current ? 0 : sony::Command(*this, "objectdetection.cgi", {{"MODMinObjectSize", minSize}});
}

int SONYAPI_GEN6::SetAudio(int audioType)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    if (!kGen6AudioCodecs.HasCode(audioType)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = sony::SetAudioIn(*this, kGen6AudioCodecs.ToCam(audioType));
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Failed to set audio.\n");
    }
    return ret;
}

int SONYAPI_GEN6::SetCamParamImage(const DevParamProfile& profile)
{
    std::string flip;
    sony::FlipText(profile.Rotation, flip);
    kit::ParamEdit edit(*this, sony::InquiryPage("camera", "camera.cgi"));
    edit.Want("Eflip", flip);
    int ret = edit.Commit(kit::WaitAfterChange(2));
    if (ret != RET_CAMAPI_CONNECT_FAIL) {
        return ret;
    }
    // The flip may restart the video and drop the connection: it took when it reads back so.
    const kit::WaitAfterChange dropWait(kGen6FlipDropSeconds);
    dropWait();
    std::string now;
    ret = sony::GetValue(*this, "camera", "Eflip", now);
    if (ret != 0) {
        return ret;
    }
    return now == flip ? 0 : RET_CAMAPI_FAIL;
}

int SONYAPI_GEN6::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    std::string text;
    std::string manual;
    // Values the camera has no text for are refused before anything is written.
    if (((mask & 0x08) && !sony::FlipText(profile.Rotation, text)) ||
        ((mask & 0x20) && !sony::IrCutTexts(profile.ExposureMode, text, manual))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if ((mask & 0x01) && (ret = sony::SetNtp(*this, profile, 0)) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Failed to set NTP (%d)\n", ret);
        return ret;
    }
    if ((mask & 0x08) && (ret = SetCamParamImage(profile)) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Failed to set image operations (%d)\n", ret);
        return ret;
    }
    if ((mask & 0x20) && (ret = sony::SetIrCut(*this, profile.ExposureMode)) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Failed to set exposure mode (%d)\n", ret);
        return ret;
    }
    if ((mask & 0x40) && (ret = sony::SetTimeStamp(*this, profile, m_DevCap.GetMultiStmCnt(), false)) != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Failed to set OSD (%d)\n", ret);
        return ret;
    }
    return 0;
}
