// The DE driver's stream prerequisites: streaming method and RTSP authentication, B2 frames
// off, rotation 0 for high-frame models, the TV standard.
#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/waits.h"

int ACTiAPI_DE::SetRtpOverUdpAndRtspAuth()
{
    const bool blNoMethod = m_DevCap.IsApiSpecified("NO_STREAMING_METHOD");
    std::map<std::string, std::string> values{{"RTSP_AUTHEN", ""}};
    if (!blNoMethod) {
        values["V2_STREAMING_METHOD"];
    }
    int ret = actide::ReadKeys(*this, actide::kSystemPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (values["RTSP_AUTHEN"] == "2" && (blNoMethod || values["V2_STREAMING_METHOD"] == "3")) {
        return 0;
    }
    actide::Pairs pairs{{"RTSP_AUTHEN", "2"}};
    if (!blNoMethod) {
        pairs.emplace_back("V2_STREAMING_METHOD", "3");
    }
    ret = actide::WritePairs(*this, actide::kSystemPath, pairs);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set params (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    if (!blNoMethod) {
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    return 0;
}

int ACTiAPI_DE::SetB2FrameDisable()
{
    std::string value;
    int ret = actide::ReadKey(*this, actide::kSystemPath, "RTP_B2", value);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (value == "1" || value.empty()) {
        return 0;
    }
    ret = SetParam("system", "RTP_B2", "1");
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set B2 frame disabled (%d)\n", ret);
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::SetRotate0(bool& blChange)
{
    DevParamProfile profile;
    profile.ParamMask = 0x08;
    profile.Rotation = 0;
    bool blSet = false;
    std::map<std::string, std::string> params;
    int ret = GetImgSettingParams(profile, blSet, blChange, params);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get Image Setting Params Failed. %d\n", ret);
        return ret;
    }
    if (!blSet) {
        return 0;
    }
    actide::Pairs pairs(params.begin(), params.end());
    ret = actide::WritePairs(*this, EncoderPathOfDevice(), pairs);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Set Image Params Failed. %d\n", ret);
        return ret;
    }
    return 0;
}

namespace {

// Reads one key, takes the wanted value, and writes it when it differed or the change flag was
// already up; 5 s after a write.
int ActiDeTvStandardStep(DeviceAPI& api, const char* path, const std::string& key, const std::string& wanted,
                         bool& blChange)
{
    std::map<std::string, std::string> values{{key, ""}};
    int ret = actide::ReadKeys(api, path, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (values[key] != wanted) {
        blChange = true;
    }
    if (!blChange) {
        return 0;
    }
    ret = actide::WritePairs(api, path, {{key, wanted}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set TV standard (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

}  // namespace

int ACTiAPI_DE::SetTvStandard_V2(int tvStandard, bool& blChange)
{
    return ActiDeTvStandardStep(*this, actide::kSystemPath, "VIDEO_TV", tvStandard == 1 ? "NTSC" : "PAL", blChange);
}

int ACTiAPI_DE::SetTvStandard(int tvStandard, bool& blChange)
{
    return ActiDeTvStandardStep(*this, actide::kEncoderPath, "LINE_FREQ", tvStandard == 1 ? "60HZ" : "50HZ", blChange);
}
