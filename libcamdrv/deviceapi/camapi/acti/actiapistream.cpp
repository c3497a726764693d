// First-generation ACTi stream profile: RTP over UDP with RTSP authentication, B2 frames
// off, then the one stream's encoder keys read, compared and written once.
#include "deviceapi/camapi/acti/actiapi.h"
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const kit::ValueMap kActi1Encoders{{1, "MJPEG"}, {2, "MPEG4"}};
const kit::ValueMap kActi1MjpegQuality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kActi1VideoQuality =
    kit::ValueMap::Texts({{"1", "LOW"}, {"2", "LOW"}, {"3", "MIDDLE"}, {"4", "MIDDLE"}, {"5", "HIGH"}});
const kit::ValueMap kActi1Bitrates{{28, "28K"},   {56, "56K"},   {128, "128K"}, {256, "256K"},  {384, "384K"},
                                   {500, "500K"}, {750, "750K"}, {1000, "1M"},  {1200, "1.2M"}, {1500, "1.5M"},
                                   {2000, "2M"},  {2500, "2.5M"}, {3000, "3M"}};

const int kActi1ChangeWaitSec = 3;

}  // namespace

std::string ACTiAPI::VdoType2EncoderStr(int vdoType) { return kActi1Encoders.ToCam(vdoType); }
std::string ACTiAPI::GetMjpegQualityStr(const std::string& quality) { return kActi1MjpegQuality.TextToCam(quality); }
std::string ACTiAPI::GetVideoQualityStr(const std::string& quality) { return kActi1VideoQuality.TextToCam(quality); }
std::string ACTiAPI::GetBitrateStr(int kbps) { return kActi1Bitrates.ToCam(kbps); }

int ACTiAPI::AssignIfDiffer(std::string& current, const std::string& wanted)
{
    if (current == wanted) {
        return 0;
    }
    current = wanted;
    return 1;
}

int ACTiAPI::SetRtpOverUdpAndRtspAuth()
{
    acti::KeyValues keys{{"RTSP_AUTHEN", ""}, {"V2_STREAMING_METHOD", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdSystem}, keys);
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acti::kActiLog, __LINE__, __func__, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (keys["V2_STREAMING_METHOD"] == "3" && keys["RTSP_AUTHEN"] == "2") {
        return 0;
    }
    ret = acti::SetKeys(*this, {acti::kCmdSystem}, {{"RTSP_AUTHEN", "2"}, {"V2_STREAMING_METHOD", "3"}});
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acti::kActiLog, __LINE__, __func__, "Failed to set params (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kActi1ChangeWaitSec}();
    return 0;
}

int ACTiAPI::SetB2FrameDisable()
{
    std::string value;
    int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "RTP_B2", value);
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acti::kActiLog, __LINE__, __func__, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (value == "1" || value.empty()) {
        return 0;
    }
    ret = SetParam("system", "RTP_B2", "1");
    if (ret != 0) {
        OWPrintf(OW_LOG, nullptr, nullptr, acti::kActiLog, __LINE__, __func__,
                 "Failed to set B2 frame disabled (%d)\n", ret);
    }
    return ret;
}

int ACTiAPI::SetStmProfile(STM_PROFILE& profile)
{
    int ret = SetRtpOverUdpAndRtspAuth();
    if (ret != 0) {
        return ret;
    }
    ret = SetB2FrameDisable();
    if (ret != 0) {
        return ret;
    }
    const bool mjpeg = profile.VdoType == 1;
    acti::KeyValues keys{{"VIDEO_ENCODER", ""},       {"VIDEO_RESOLUTION", ""},    {"VIDEO_MJPEG_FPS", ""},
                         {"VIDEO_FPS_NUM", ""},       {"VIDEO_MJPEG_QUALITY", ""}, {"VIDEO_MPEG4_QUALITY", ""},
                         {"VIDEO_MAX_BITRATE", ""}};
    if (!mjpeg) {
        keys["VIDEO_GOP"];
    }
    ret = acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    int changed = 0;
    changed += AssignIfDiffer(keys["VIDEO_ENCODER"], VdoType2EncoderStr(profile.VdoType));
    changed += AssignIfDiffer(keys["VIDEO_RESOLUTION"], rec.Reso);
    changed += AssignIfDiffer(keys["VIDEO_MJPEG_FPS"], rec.Fps);
    changed += AssignIfDiffer(keys["VIDEO_FPS_NUM"], rec.Fps);
    if (!mjpeg) {
        changed += AssignIfDiffer(keys["VIDEO_GOP"], "0");
    }
    if (rec.BitrateCtrl == 2) {
        changed += AssignIfDiffer(keys["VIDEO_MPEG4_QUALITY"], "NONE");
        changed += AssignIfDiffer(keys["VIDEO_MAX_BITRATE"], GetBitrateStr(rec.Cbr));
    } else {
        changed += AssignIfDiffer(keys["VIDEO_MJPEG_QUALITY"], GetMjpegQualityStr(rec.Quality));
        changed += AssignIfDiffer(keys["VIDEO_MPEG4_QUALITY"], GetVideoQualityStr(rec.Quality));
    }
    if (changed != 0) {
        // A wanted value the tables cannot give is empty: left out, the camera keeps its own.
        ret = acti::SetKeys(*this, {acti::kCmdEncoder}, keys);
        if (ret != 0) {
            DRVLOG_AS(acti::kActiLog, LOG_LEVEL_NOTICE, "Failed to set the encoder. [%d]\n", ret);
            return ret;
        }
        kit::WaitAfterChange{kActi1ChangeWaitSec}();
        kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    }
    SaveStmProfileParams(profile);
    return 0;
}
