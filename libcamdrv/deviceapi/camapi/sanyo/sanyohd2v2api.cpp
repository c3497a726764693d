// Sanyo HD second generation: stream 1 from the recording stream, streams 2 to 4 reset, audio.
#include "deviceapi/camapi/sanyo/sanyohd2v2api.h"

#include "deviceapi/camapi/sanyo/sanyodetect.h"
#include "deviceapi/camapi/sanyo/sanyopages.h"
#include "deviceapi/camapi/sanyo/sanyovalues.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(sanyohd2v2, SANYOAPI_HD2V2, NewCommonForm);

namespace {

const char kHd2v2Codec[] = "codec_stream.cgi";
const kit::ValueMap kHd2v2StreamIndex =
    kit::ValueMap::Texts({{"stream1_sw", "0"}, {"stream2_sw", "1"}, {"stream3_sw", "2"}, {"stream4_sw", "3"}});

void Hd2v2Change(std::map<std::string, std::string>& changes, const std::string& key, const std::string& current,
                 const std::string& wanted)
{
    if (wanted != current) {
        changes[key] = wanted;
    }
}

}  // namespace

SANYOAPI_HD2V2::SANYOAPI_HD2V2(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SANYOAPI_HD2V2::~SANYOAPI_HD2V2() = default;

int SANYOAPI_HD2V2::TestConn()
{
    return sanyo::Register(*this);
}

int SANYOAPI_HD2V2::SetStmProfile(STM_PROFILE& profile)
{
    const bool blMjpeg = profile.VdoType == VDO_TYPE_MJPEG;
    const bool blH264 = profile.VdoType == VDO_TYPE_H264 && profile.StmType == STM_TYPE_RTSP;
    if (!blMjpeg && !blH264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const STM_SETTING& rec = profile.RecStm;
    const kit::ValueMap& resoTable = blMjpeg ? sanyo::kMjpegReso : sanyo::kH264Reso;
    const kit::ValueMap& fpsTable = blMjpeg ? sanyo::kMjpegFps : sanyo::kH264Fps;
    // Values outside the camera's tables are refused before any request.
    if ((!rec.Reso.empty() && resoTable.TextToCam(rec.Reso).empty()) ||
        (!rec.Fps.empty() && fpsTable.TextToCam(rec.Fps).empty()) ||
        (!rec.Quality.empty() && sanyo::kQuality.TextToCam(rec.Quality).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = sanyo::Register(*this);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> others{{"stream2_sw", ""}, {"stream3_sw", ""}, {"stream4_sw", ""}};
    ret = sanyo::ReadPage(*this, kHd2v2Codec, others);
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : others) {
        if (kv.second != "1") {
            continue;
        }
        ret = sanyo::WritePage(*this, kHd2v2Codec, {{"default", kHd2v2StreamIndex.TextToCam(kv.first)}, {"submit", "1"}});
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    std::string aspect;
    ret = sanyo::ReadPageKey(*this, kHd2v2Codec, "aspect_ratio", aspect);
    if (ret != 0) {
        return ret;
    }
    bool blAspect = false;
    if (aspect != "0") {
        ret = sanyo::WritePage(*this, kHd2v2Codec, {{"aspect_ratio", "0"}, {"submit", "1"}});
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(3)();
        blAspect = true;
    }
    std::map<std::string, std::string> cur{{"stream1_codec", ""},
                                           {"stream1_frame_rate", ""},
                                           {"stream1_picture_quality", ""},
                                           {"stream1_priority", ""},
                                           {"stream1_resol", ""}};
    ret = sanyo::ReadPage(*this, kHd2v2Codec, cur);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> changes;
    Hd2v2Change(changes, "codec", cur["stream1_codec"], blMjpeg ? "0" : "1");
    if (!rec.Reso.empty()) {
        Hd2v2Change(changes, "resol", cur["stream1_resol"], resoTable.TextToCam(rec.Reso));
    }
    if (!rec.Quality.empty() && sanyo::kQuality.TextToCam(rec.Quality) != cur["stream1_picture_quality"]) {
        changes["picture_quality"] = sanyo::kQuality.TextToCam(rec.Quality);
        changes["priority"] = "0";
    }
    if (!rec.Fps.empty()) {
        Hd2v2Change(changes, "frame_rate", cur["stream1_frame_rate"], fpsTable.TextToCam(rec.Fps));
    }
    const bool blWrite = !changes.empty();
    if (blWrite) {
        changes["stream_set"] = "0";
        changes["submit"] = "1";
        ret = sanyo::WritePage(*this, kHd2v2Codec, changes);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(1)();
    }
    if (blWrite || blAspect) {
        sanyo::WritePage(*this, kHd2v2Codec, {{"submit_sw", "1"}});  // its result is not looked at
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

int SANYOAPI_HD2V2::Hd2StreamPathPort(const std::string& fps, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/liveimg.cgi?serverpush=1&stream=0&rate=5" + (fps.empty() ? std::string() : "&framerate=" + fps);
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_H264 || m_StmType != STM_TYPE_RTSP) {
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

int SANYOAPI_HD2V2::GetPathPort(std::string& path, int& port)
{
    return Hd2StreamPathPort(m_RecStm.Fps, path, port);
}

int SANYOAPI_HD2V2::GetLivePathPort(std::string& path, int& port)
{
    return Hd2StreamPathPort(m_LiveStm.Fps, path, port);
}

int SANYOAPI_HD2V2::GetDetPathPort(std::string& path, int& port)
{
    path = "/liveimg.cgi?pol=1";
    port = m_Port;
    return 0;
}

int SANYOAPI_HD2V2::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/liveimg.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int SANYOAPI_HD2V2::SetMotion(int /*unused*/)
{
    bool blWrote = false;
    const int ret = sanyo::SwitchMotionOn(*this, blWrote);
    if (blWrote) {
        kit::WaitAfterChange(3)();
    }
    return ret;
}

int SANYOAPI_HD2V2::SetAlarm()
{
    bool blWrote = false;
    const int ret = sanyo::SwitchAlarmInputsOn(*this, m_DevCap.GetDICnt(), blWrote);
    if (blWrote) {
        kit::WaitAfterChange(3)();
    }
    return ret;
}

int SANYOAPI_HD2V2::SetMDParam(const std::map<int, std::string>& params)
{
    bool blWrote = false;
    const int ret = sanyo::SetMotionSensitivity(*this, params, blWrote);
    if (blWrote) {
        kit::WaitAfterChange(3)();
    }
    return ret;
}

int SANYOAPI_HD2V2::SetAudio(int /*unused*/)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string current;
    int ret = sanyo::ReadPageKey(*this, kHd2v2Codec, "audio_sw", current);
    if (ret != 0 || current == "1") {
        return ret;
    }
    // One GET with the keys in the camera's order.
    ret = sanyo::WritePage(*this, kHd2v2Codec, {{"audio_sw", "1"}, {"snd_vol", "3"}, {"submit_sw", "1"}});
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(10)();
    return 0;
}
