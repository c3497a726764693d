// ACTi TCM stream profile: the camera-wide prerequisites (RTSP, view mode, B2 frames, the
// unused stream of the dual view, fisheye mounting), then each distinct stream's day and
// night encoder keys read on its CHANNEL, compared and written once.
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const kit::ValueMap kTcmViewModes = kit::ValueMap::Texts({
    {"Original View", "FISHEYE_VIEW"},
    {"Single", "SINGLE"},
    {"Dual", "DUAL"},
    {"ePTZ", "EPTZ"},
    {"MD Preset", "MD_PRESET"},
    {"6 Streams(Stream 1)", "6VGA"},
    {"6 Streams(Stream 2)", "6VGA"},
    {"6 Streams(Stream 3)", "6VGA"},
    {"6 Streams(Stream 4)", "6VGA"},
    {"6 Streams(Stream 5)", "6VGA"},
    {"6 Streams(Stream 6)", "6VGA"},
    {"4 Streams(Stream 1)", "4VGA"},
    {"4 Streams(Stream 2)", "4VGA"},
    {"4 Streams(Stream 3)", "4VGA"},
    {"4 Streams(Stream 4)", "4VGA"},
});
const kit::ValueMap kTcmEncoders{{1, "MJPEG"}, {2, "MPEG4"}, {3, "H264"}};
const kit::ValueMap kTcmVideoQuality =
    kit::ValueMap::Texts({{"1", "LOW"}, {"2", "LOW"}, {"3", "MIDDLE"}, {"4", "MIDDLE"}, {"5", "HIGH"}});
const kit::ValueMap kTcmMjpegQuality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kTcmBitrates{{28, "28K"},    {56, "56K"},   {128, "128K"}, {256, "256K"}, {384, "384K"},
                                 {500, "500K"},  {750, "750K"}, {1000, "1M"},  {1200, "1.2M"}, {1500, "1.5M"},
                                 {2000, "2M"},   {2500, "2.5M"}, {3000, "3M"}, {3500, "3.5M"}, {4000, "4M"},
                                 {4500, "4.5M"}, {5000, "5M"},  {5500, "5.5M"}, {6000, "6M"}};

const int kTcmChangeWaitSec = 3;
const char* const kTcmNightKeys[] = {"NIGHT_FPS_NUM", "NIGHT_MJPEG_QUALITY", "NIGHT_MPEG4_QUALITY",
                                     "NIGHT_H264_QUALITY", "NIGHT_MAX_BITRATE"};

int TcmAssign(int& changed, std::string& current, const std::string& wanted)
{
    if (current != wanted) {
        current = wanted;
        ++changed;
    }
    return changed;
}

// The day ("VIDEO_") or night ("NIGHT_") values of one element under its bit-rate control.
void TcmEncoderValues(int& changed, const STM_ELEMENT& ele, std::map<std::string, std::string>& keys,
                      const std::string& prefix)
{
    TcmAssign(changed, keys[prefix + "FPS_NUM"], ele.Fps);
    if (ele.BitrateCtrl == 2) {
        TcmAssign(changed, keys[prefix + "MPEG4_QUALITY"], "NONE");
        TcmAssign(changed, keys[prefix + "H264_QUALITY"], "NONE");
        TcmAssign(changed, keys[prefix + "MAX_BITRATE"], ACTiAPI_TCM::GetBitrateStr(ele.Cbr));
    } else {
        TcmAssign(changed, keys[prefix + "MJPEG_QUALITY"], ACTiAPI_TCM::GetMjpegQualityStr(ele.Quality));
        TcmAssign(changed, keys[prefix + "MPEG4_QUALITY"], ACTiAPI_TCM::GetVideoQualityStr(ele.Quality));
        TcmAssign(changed, keys[prefix + "H264_QUALITY"], ACTiAPI_TCM::GetVideoQualityStr(ele.Quality));
    }
}

}  // namespace

std::string ACTiAPI_TCM::GetFovViewMode(const std::string& fov) { return kTcmViewModes.TextToCam(fov); }

std::string ACTiAPI_TCM::GetFisheyeInstallStr(int mountType, const std::string& suffix)
{
    return mountType == 0 ? "CEILING" + suffix : mountType == 1 ? "WALL" + suffix : "";
}

std::string ACTiAPI_TCM::VdoType2EncoderStr(int vdoType) { return kTcmEncoders.ToCam(vdoType); }
std::string ACTiAPI_TCM::GetVideoQualityStr(const std::string& quality) { return kTcmVideoQuality.TextToCam(quality); }
std::string ACTiAPI_TCM::GetMjpegQualityStr(const std::string& quality) { return kTcmMjpegQuality.TextToCam(quality); }
std::string ACTiAPI_TCM::GetBitrateStr(int kbps) { return kTcmBitrates.ToCam(kbps); }

int ACTiAPI_TCM::SetRtpOverUdpAndRtspAuth()
{
    acti::KeyValues keys{{"V2_STREAMING_METHOD", ""}, {"RTSP_AUTHEN", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdSystem}, keys);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (keys["V2_STREAMING_METHOD"] == "3" && keys["RTSP_AUTHEN"] == "2") {
        return 0;
    }
    ret = acti::SetKeys(*this, {acti::kCmdSystem}, {{"V2_STREAMING_METHOD", "3"}, {"RTSP_AUTHEN", "2"}});
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set params (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kTcmChangeWaitSec}();
    return 0;
}

int ACTiAPI_TCM::SetFov(const std::string& fov)
{
    acti::KeyValues keys{{"VIDEO_STREAM", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    const std::string wanted = fov.empty() ? "SINGLE" : GetFovViewMode(fov);
    if (wanted == keys["VIDEO_STREAM"]) {
        return 0;
    }
    // A label outside the table sends no key; the wait still follows.
    ret = acti::SetKeys(*this, {acti::kCmdEncoder}, {{"VIDEO_STREAM", wanted}});
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set FOV (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kTcmChangeWaitSec}();
    return 0;
}

int ACTiAPI_TCM::SetB2FrameDisable()
{
    std::string value;
    int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "RTP_B2", value);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    if (value == "1" || value.empty()) {
        return 0;
    }
    ret = SetParam("system", "RTP_B2", "1");
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set B2 frame disabled (%d)\n", ret);
    }
    return ret;
}

int ACTiAPI_TCM::SetFisheyeMountType(int mountType)
{
    acti::KeyValues keys{{"FISHEYE_INSTALL", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }
    const std::string& current = keys["FISHEYE_INSTALL"];
    const size_t comma = current.find(',');
    if (comma == std::string::npos) {
        return 0;
    }
    const std::string wanted = GetFisheyeInstallStr(mountType, current.substr(comma));
    if (wanted == current) {
        return 0;
    }
    ret = acti::SetKeys(*this, {acti::kCmdEncoder}, {{"FISHEYE_INSTALL", wanted}});
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set fisheye mount type (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange{kTcmChangeWaitSec}();
    return 0;
}

int ACTiAPI_TCM::SetStmDefault(const std::string& fov, int vdoType, int stmNo)
{
    StreamCap* cap = m_DevCap.GetStmCap(0, fov, stmNo, "", 0, "");
    if (!cap) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Set stream default failed.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Read on the stream that is written (the camera's channel-less values are stream 1's).
    acti::KeyValues keys{{"VIDEO_ENCODER", ""}, {"VIDEO_RESOLUTION", ""}, {"VIDEO_FPS_NUM", ""}};
    const int ret = acti::ReadKeys(*this, {acti::ChannelPath(acti::kCmdEncoder, stmNo)}, keys);
    if (ret != 0) {
        return ret;
    }
    const std::string reso = cap->GetDefReso(vdoType);
    int changed = 0;
    TcmAssign(changed, keys["VIDEO_ENCODER"], VdoType2EncoderStr(vdoType));
    TcmAssign(changed, keys["VIDEO_RESOLUTION"], reso);
    TcmAssign(changed, keys["VIDEO_FPS_NUM"], cap->GetDefFps(vdoType, reso));
    return changed == 0 ? 0 : ApplyStmParams(keys, stmNo);
}

void ACTiAPI_TCM::SetNightParams(int& changed, const STM_ELEMENT& ele, std::map<std::string, std::string>& keys)
{
    for (const char* key : kTcmNightKeys) {
        if (keys[key].empty()) {
            // A camera without night settings: its night mode is left alone.
            for (const char* k : kTcmNightKeys) {
                keys.erase(k);
            }
            return;
        }
    }
    TcmEncoderValues(changed, ele, keys, "NIGHT_");
}

int ACTiAPI_TCM::SetStmParams(const STM_ELEMENT& ele, int stmNo)
{
    acti::KeyValues keys{{"VIDEO_ENCODER", ""},       {"VIDEO_RESOLUTION", ""},    {"VIDEO_FPS_NUM", ""},
                         {"VIDEO_MJPEG_QUALITY", ""}, {"VIDEO_MPEG4_QUALITY", ""}, {"VIDEO_H264_QUALITY", ""},
                         {"VIDEO_MAX_BITRATE", ""}};
    for (const char* key : kTcmNightKeys) {
        keys[key];
    }
    if (ele.VdoType != VDO_TYPE_MJPEG) {
        keys["VIDEO_GOP"];
    }
    // Read on the stream that is written (the camera's channel-less values are stream 1's).
    const int ret = acti::ReadKeys(*this, {acti::ChannelPath(acti::kCmdEncoder, stmNo)}, keys);
    if (ret != 0) {
        return ret;
    }
    int changed = 0;
    TcmAssign(changed, keys["VIDEO_ENCODER"], VdoType2EncoderStr(ele.VdoType));
    TcmAssign(changed, keys["VIDEO_RESOLUTION"], ele.Reso);
    if (ele.VdoType != VDO_TYPE_MJPEG) {
        TcmAssign(changed, keys["VIDEO_GOP"], "0");
    }
    TcmEncoderValues(changed, ele, keys, "VIDEO_");
    SetNightParams(changed, ele, keys);
    return changed == 0 ? 0 : ApplyStmParams(keys, stmNo);
}

int ACTiAPI_TCM::ApplyStmParams(std::map<std::string, std::string>& keys, int stmNo)
{
    acti::KeyPairs pairs;
    const auto reso = keys.find("VIDEO_RESOLUTION");
    if (reso != keys.end() && !reso->second.empty()) {
        // The resolution follows the channel directly.
        pairs.emplace_back(reso->first, reso->second);
        keys.erase(reso);
    }
    for (const auto& kv : keys) {
        pairs.emplace_back(kv.first, kv.second);
    }
    const int ret = acti::SetKeysInOrder(*this, {acti::ChannelPath(acti::kCmdEncoder, stmNo), 30}, pairs);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange{kTcmChangeWaitSec}();
    kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    return 0;
}

int ACTiAPI_TCM::SetStmProfile(STM_PROFILE& profile)
{
    const int rec = profile.RecStm.StmNo > 0 ? profile.RecStm.StmNo : 1;
    const int live = profile.LiveStm.StmNo > 0 ? profile.LiveStm.StmNo : 1;
    const int mob = profile.MobileStm.StmNo > 0 ? profile.MobileStm.StmNo : 1;
    int ret = SetRtpOverUdpAndRtspAuth();
    if (ret == 0) {
        ret = SetFov(profile.Fov);
    }
    if (ret == 0) {
        ret = SetB2FrameDisable();
    }
    if (ret != 0) {
        return ret;
    }
    if (profile.Fov == "Dual" && rec == live && rec == mob) {
        ret = SetStmDefault(profile.Fov, profile.VdoType, rec == 1 ? 2 : 1);
        if (ret != 0) {
            DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set record stream params (%d)\n", ret);
            return ret;
        }
    }
    if (m_DevCap.GetNativeDewarpType() == 1) {
        ret = SetFisheyeMountType(profile.MountType);
        if (ret != 0) {
            return ret;
        }
    }
    ret = SetStmParams(STM_ELEMENT(0, profile), rec);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "Failed to set record stream params (%d)\n", ret);
        return ret;
    }
    if (live != rec) {
        ret = SetStmParams(STM_ELEMENT(1, profile), live);
        if (ret != 0) {
            return ret;
        }
    }
    if (mob != rec && mob != live) {
        ret = SetStmParams(STM_ELEMENT(2, profile), mob);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
