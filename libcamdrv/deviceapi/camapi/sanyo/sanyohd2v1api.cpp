// Sanyo HD first generation: the class, stream profile, paths, motion and alarm inputs.
#include "deviceapi/camapi/sanyo/sanyohd2v1api.h"

#include "deviceapi/camapi/sanyo/sanyodetect.h"
#include "deviceapi/camapi/sanyo/sanyopages.h"
#include "deviceapi/camapi/sanyo/sanyovalues.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(sanyohd2v1, SANYOAPI_HD2V1, NewCommonForm);

namespace {

const char kHd2v1Codec[] = "codec_stream.cgi";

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
    bool blRefused = (!rec.Quality.empty() && sanyo::kQuality.TextToCam(rec.Quality).empty()) ||
                     (!rec.Reso.empty() && (blMjpeg ? sanyo::kMjpegReso : sanyo::kH264Reso).TextToCam(rec.Reso).empty()) ||
                     (blH264 && !rec.Fps.empty() && sanyo::kH264Fps.TextToCam(rec.Fps).empty());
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
        Hd2v1Want(set, "jpeg_resol", sanyo::kMjpegReso, rec.Reso, blChanged, blRefused);
        Hd2v1Want(set, "jpeg_quality", sanyo::kQuality, rec.Quality, blChanged, blRefused);
    } else {
        for (const auto& fixed : {std::make_pair("h264_priority_sw", "0"), std::make_pair("rtsp_rtp", "1")}) {
            if (set[fixed.first] != fixed.second) {
                set[fixed.first] = fixed.second;
                blChanged = true;
            }
        }
        Hd2v1Want(set, "h264_resol", sanyo::kH264Reso, rec.Reso, blChanged, blRefused);
        Hd2v1Want(set, "h264_frame_rate", sanyo::kH264Fps, rec.Fps, blChanged, blRefused);
        Hd2v1Want(set, "h264_quality", sanyo::kQuality, rec.Quality, blChanged, blRefused);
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
    bool blWrote = false;
    return sanyo::SwitchMotionOn(*this, blWrote);
}

int SANYOAPI_HD2V1::SetAlarm()
{
    bool blWrote = false;
    return sanyo::SwitchAlarmInputsOn(*this, m_DevCap.GetDICnt(), blWrote);
}

int SANYOAPI_HD2V1::SetMDParam(const std::map<int, std::string>& params)
{
    bool blWrote = false;
    return sanyo::SetMotionSensitivity(*this, params, blWrote);
}
