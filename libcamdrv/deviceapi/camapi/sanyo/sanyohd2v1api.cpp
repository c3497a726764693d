// Sanyo HD first generation: the class, stream profile, paths, motion and alarm inputs.
#include "deviceapi/camapi/sanyo/sanyohd2v1api.h"

#include "deviceapi/camapi/sanyo/sanyopages.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(sanyohd2v1, SANYOAPI_HD2V1, NewCommonForm);

namespace {

const kit::ValueMap kHd2v1Quality = kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
const kit::ValueMap kHd2v1MjpegReso =
    kit::ValueMap::Texts({{"640x360", "0"}, {"1024x576", "1"}, {"1280x720", "2"}, {"1920x1080", "3"}});
const kit::ValueMap kHd2v1H264Reso =
    kit::ValueMap::Texts({{"320x180", "0"}, {"640x360", "1"}, {"1280x720", "2"}, {"1920x1080", "3"}});
const kit::ValueMap kHd2v1Fps = kit::ValueMap::Texts({{"5", "0"}, {"10", "1"}, {"15", "2"}, {"30", "3"}});
const char kHd2v1Codec[] = "codec_stream.cgi";
const char kHd2v1Motion[] = "motion.cgi";

// Puts the camera value of a recorder text into the set where it differs; a text the table
// lacks makes `blRefused` true.
void Hd2v1Want(std::map<std::string, std::string>& set, const std::string& key, const kit::ValueMap& table,
               const std::string& text, bool& blChanged, bool& blRefused)
{
    if (text.empty()) {
        return;
    }
    const std::string value = table.TextToCam(text);
    if (value.empty()) {
        blRefused = true;
        return;
    }
    if (set[key] != value) {
        set[key] = value;
        blChanged = true;
    }
}

}  // namespace

SANYOAPI_HD2V1::SANYOAPI_HD2V1(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SANYOAPI_HD2V1::~SANYOAPI_HD2V1() = default;

int SANYOAPI_HD2V1::TestConn()
{
    return sanyo::Register(*this);
}

int SANYOAPI_HD2V1::SetStmProfile(STM_PROFILE& profile)
{
    const bool blMjpeg = profile.VdoType == VDO_TYPE_MJPEG;
    const bool blH264 = profile.VdoType == VDO_TYPE_H264 && profile.StmType == STM_TYPE_RTSP;
    if (!blMjpeg && !blH264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // Values outside the camera's tables are refused before any request.
    const STM_SETTING& rec = profile.RecStm;
    bool blRefused = (!rec.Quality.empty() && kHd2v1Quality.TextToCam(rec.Quality).empty()) ||
                     (!rec.Reso.empty() && (blMjpeg ? kHd2v1MjpegReso : kHd2v1H264Reso).TextToCam(rec.Reso).empty()) ||
                     (blH264 && !rec.Fps.empty() && kHd2v1Fps.TextToCam(rec.Fps).empty());
    if (blRefused) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = sanyo::Register(*this);
    if (ret != 0) {
        return ret;
    }
    std::string aspect;
    ret = sanyo::ReadPageKey(*this, kHd2v1Codec, "aspect_ratio", aspect);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> set;
    bool blChanged = aspect != "0";
    if (blMjpeg) {
        set = {{"jpeg_resol", ""}, {"jpeg_quality", ""}};
    } else {
        set = {{"h264_resol", ""}, {"h264_quality", ""}, {"h264_frame_rate", ""}, {"h264_priority_sw", ""},
               {"rtsp_rtp", ""}};
    }
    ret = sanyo::ReadPage(*this, kHd2v1Codec, set);
    if (ret != 0) {
        if (blH264) {
            DRVLOG_AS("camapi-sanyo-hd2v1", LOG_LEVEL_ERROR, "Get parameter faild. %d\n", ret);
        }
        return ret;
    }
    if (blChanged) {
        set["aspect_ratio"] = "0";
    }
    if (blMjpeg) {
        Hd2v1Want(set, "jpeg_resol", kHd2v1MjpegReso, rec.Reso, blChanged, blRefused);
        Hd2v1Want(set, "jpeg_quality", kHd2v1Quality, rec.Quality, blChanged, blRefused);
    } else {
        for (const auto& fixed : {std::make_pair("h264_priority_sw", "0"), std::make_pair("rtsp_rtp", "1")}) {
            if (set[fixed.first] != fixed.second) {
                set[fixed.first] = fixed.second;
                blChanged = true;
            }
        }
        Hd2v1Want(set, "h264_resol", kHd2v1H264Reso, rec.Reso, blChanged, blRefused);
        Hd2v1Want(set, "h264_frame_rate", kHd2v1Fps, rec.Fps, blChanged, blRefused);
        Hd2v1Want(set, "h264_quality", kHd2v1Quality, rec.Quality, blChanged, blRefused);
    }
    if (blChanged) {
        ret = sanyo::WritePage(*this, kHd2v1Codec, set);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    for (auto pair : {std::make_pair(&m_RecStm, &profile.RecStm), std::make_pair(&m_LiveStm, &profile.LiveStm)}) {
        if (!pair.second->Reso.empty()) {
            pair.first->Reso = pair.second->Reso;
        }
        if (!pair.second->Fps.empty()) {
            pair.first->Fps = pair.second->Fps;
        }
        if (!pair.second->Quality.empty()) {
            pair.first->Quality = pair.second->Quality;
        }
    }
    return 0;
}

int SANYOAPI_HD2V1::HdStreamPathPort(const std::string& fps, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        path = "/liveimg.cgi?serverpush=1" + (fps.empty() ? std::string() : "&framerate=" + fps);
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::map<std::string, std::string> keys{{"h_stream1", ""}, {"rtsp_port", ""}};
    const int ret = sanyo::ReadPage(*this, "net.cgi", keys);
    if (ret != 0) {
        return ret;
    }
    path = keys["h_stream1"];
    if (path.empty() || path[0] != '/') {
        path = "/" + path;
    }
    port = TextToInt(keys["rtsp_port"]);
    return 0;
}

int SANYOAPI_HD2V1::GetPathPort(std::string& path, int& port)
{
    return HdStreamPathPort(m_RecStm.Fps, path, port);
}

int SANYOAPI_HD2V1::GetLivePathPort(std::string& path, int& port)
{
    return HdStreamPathPort(m_LiveStm.Fps, path, port);
}

int SANYOAPI_HD2V1::GetDetPathPort(std::string& path, int& port)
{
    path = "/liveimg.cgi?pol=1";
    port = m_Port;
    return 0;
}

int SANYOAPI_HD2V1::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/liveimg.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int SANYOAPI_HD2V1::SetMotion(int /*unused*/)
{
    std::string current;
    const int ret = sanyo::ReadPageKey(*this, kHd2v1Motion, "motion_sw", current);
    if (ret != 0 || current == "2") {
        return ret;
    }
    return sanyo::WritePage(*this, kHd2v1Motion,
                            {{"m_detect_area_data", "0,0,15,15,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
                             {"m_detect_sensitivity1", "4"},
                             {"m_detect_sw1", "1"},
                             {"m_mask_area_data", std::string(64, '0')},
                             {"motion_sw", "2"}});
}

int SANYOAPI_HD2V1::SetAlarm()
{
    std::map<std::string, std::string> set;
    for (int n = 1; n <= m_DevCap.GetDICnt(); ++n) {
        set["alarm_in" + std::to_string(n)] = "";
    }
    const int ret = sanyo::ReadPage(*this, "alarm_set.cgi", set);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    for (auto& kv : set) {
        if (kv.second != "1") {
            kv.second = "1";
            blChanged = true;
        }
    }
    return blChanged ? sanyo::WritePage(*this, "alarm_set.cgi", set) : 0;
}

int SANYOAPI_HD2V1::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int v = TextToInt(it->second);
    // 108 and above have no level on the camera.
    if (v >= 108) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    const int ret = sanyo::ReadPageKey(*this, kHd2v1Motion, "m_detect_sensitivity1", current);
    if (ret != 0 || v < 1) {
        return ret;
    }
    const std::string value = std::to_string(8 - v / 12);
    return value == current ? 0 : sanyo::WritePage(*this, kHd2v1Motion, {{"m_detect_sensitivity1", value}});
}
