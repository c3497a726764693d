// First-generation Y-cam driver: construction, the factory row, the form pages, the connection
// test, paths, streams, motion and audio.
#include "deviceapi/camapi/ycam/ycamapi.h"

#include "deviceapi/camapi/ycam/ycamform.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(ycam, YCAMAPI, NewCommonForm);

namespace {
const kit::ValueMap kYcam1MjpegQuality = kit::ValueMap::Texts({{"1", "20"}, {"2", "30"}, {"3", "50"}, {"4", "70"}, {"5", "90"}});
const kit::ValueMap kYcam1Bitrate =
    kit::ValueMap::Texts({{"1", "128"}, {"2", "256"}, {"3", "512"}, {"4", "768"}, {"5", "1024"}});
const kit::ValueMap kYcam1Size = kit::ValueMap::Texts({{"160x120", "QQSIZE"},
                                                       {"320x176", "QQSIZE"},
                                                       {"320x240", "QSIZE"},
                                                       {"480x360", "QSIZE"},
                                                       {"640x352", "QSIZE"},
                                                       {"640x480", "FSIZE"},
                                                       {"1280x720", "FSIZE"}});
const int kYcam1MotionPauseSec = 6;
const int kYcam1AudioPauseSec = 10;

void Ycam1Pause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}
}  // namespace

kit::KeyValPage ycam1::FormPage(const std::string& get, const std::string& set)
{
    // Names are matched whole: "ENABLE" must not answer with "AUDIOENABLE".
    return kit::KeyValPage("/form/" + get, "/form/" + set).ExactKeys().SortKeys();
}

YCAMAPI::YCAMAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

YCAMAPI::~YCAMAPI() = default;

std::string YCAMAPI::GetRealBitrate(const std::string& quality)
{
    return kYcam1Bitrate.TextToCam(quality);
}

std::string YCAMAPI::GetRealResoText(const std::string& reso)
{
    return kYcam1Size.TextToCam(reso);
}

int YCAMAPI::TestConn()
{
    return kit::Get(*this, "/form/getStream?TYPE=1&ENABLE");
}

int YCAMAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/stream.jpg";
    } else if (m_VdoType == VDO_TYPE_MPEG4 && m_StmType == STM_TYPE_RTSP) {
        path = "/live_mpeg4.sdp";
    } else if (m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP) {
        path = "/live_h264.sdp";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    port = m_Port;
    return 0;
}

int YCAMAPI::GetLivePathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/stream1.jpg";
    } else if (m_VdoType == VDO_TYPE_MPEG4 && m_StmType == STM_TYPE_RTSP) {
        path = "/live_mpeg4_1.sdp";
    } else if (m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP) {
        path = "/live_h264_1.sdp";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    port = m_Port;
    return 0;
}

int YCAMAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/snapshot.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int YCAMAPI::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING* streams[] = {&profile.RecStm, &profile.LiveStm};
    for (const STM_SETTING* stm : streams) {
        if ((!stm->Reso.empty() && GetRealResoText(stm->Reso).empty()) ||
            (!stm->Quality.empty() && GetRealBitrate(stm->Quality).empty())) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    for (int n = 1; n <= 2; ++n) {
        const STM_SETTING& stm = *streams[n - 1];
        const std::string type = std::to_string(n);
        kit::ParamEdit edit(*this, ycam1::FormPage("getStream?TYPE=" + type, "setStream?TYPE=" + type));
        edit.OnMissing(kit::MissingKey::AsEmpty).Want("ENABLE", "1").Want("AUDIOENABLE", "1");
        if (!stm.Reso.empty()) {
            edit.Want("SIZE", GetRealResoText(stm.Reso));
        }
        if (!stm.Fps.empty()) {
            edit.Want("FRAMERATE", stm.Fps);
        }
        if (!stm.Quality.empty()) {
            edit.Want("MJPEGQA", kYcam1MjpegQuality.TextToCam(stm.Quality)).Want("BITRATE", GetRealBitrate(stm.Quality));
        }
        const int ret = edit.Commit(kit::WaitAfterChange(m_DevCap.GetActivateTime()));
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

bool YCAMAPI::IsMotionWindowEnabled()
{
    for (int window = 1; window <= 4; ++window) {
        kit::ParamEdit edit(*this, ycam1::FormPage("getMotion?WINDOW=" + std::to_string(window), "setMotion"));
        std::string value;
        if (edit.Read() != 0 || edit.Current("ENABLE", value) != 0) {
            return false;
        }
        if (value == "1") {
            return true;
        }
    }
    return false;
}

int YCAMAPI::SetMotion(int)
{
    if (IsMotionWindowEnabled()) {
        return 0;
    }
    // Window 1 over the whole picture: the set page takes the window whole.
    const int ret = kit::Get(*this, "/form/setMotion?BOTTOM=479&ENABLE=1&LEFT=0&RIGHT=639&SENSITIVITY=70&THRESHOLD=50&"
                                    "TOP=0&WINDOW=1");
    if (ret != 0) {
        return ret;
    }
    Ycam1Pause(kYcam1MotionPauseSec);
    return 0;
}

int YCAMAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivityEntry = params.find(1);
    const auto thresholdEntry = params.find(3);
    if (sensitivityEntry == params.end() || thresholdEntry == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(sensitivityEntry->second);
    const int threshold = TextToInt(thresholdEntry->second);
    kit::KeyValPage page = ycam1::FormPage("getMotion?WINDOW=1", "setMotion");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        return ret;
    }
    // The set page takes the window whole: every name goes back, the unchanged ones as read.
    std::map<std::string, std::string> window;
    for (const char* key : {"BOTTOM", "ENABLE", "LEFT", "RIGHT", "SENSITIVITY", "THRESHOLD", "TOP", "WINDOW"}) {
        page.Find(key, window[key]);
    }
    bool blChanged = false;
    if (sensitivity >= 0) {
        const std::string text = std::to_string(sensitivity < 10 ? 10 : sensitivity);
        blChanged |= text != window["SENSITIVITY"];
        window["SENSITIVITY"] = text;
    }
    if (threshold >= 0) {
        const std::string text = std::to_string(threshold);
        blChanged |= text != window["THRESHOLD"];
        window["THRESHOLD"] = text;
    }
    if (!blChanged) {
        return 0;
    }
    ret = kit::Get(*this, kit::QueryBuilder().AddAll(window).AppendTo("/form/setMotion"));
    if (ret != 0) {
        return ret;
    }
    Ycam1Pause(kYcam1MotionPauseSec);
    return 0;
}

int YCAMAPI::SetAudio(int setting)
{
    const unsigned int formats = m_DevCap.GetAudioFormatCap();
    if (formats == 0) {
        return 0;
    }
    kit::ParamEdit audio(*this, ycam1::FormPage("getAudio", "setAudio"));
    audio.OnMissing(kit::MissingKey::AsEmpty).Want("ENABLE", "1");
    int ret = audio.Commit(kit::WaitAfterChange(kYcam1AudioPauseSec));
    if (ret != 0 || !(formats & 0x8)) {
        return ret;
    }
    kit::ParamEdit codec(*this, ycam1::FormPage("getDefaultAudioCodec", "setDefaultAudioCodec"));
    codec.OnMissing(kit::MissingKey::AsEmpty);
    if ((ret = codec.Read()) != 0) {
        return ret;
    }
    if (setting != 4 && setting != 5) {
        return 0;
    }
    codec.Want("CODEC", setting == 4 ? "AAC" : "AMR");
    return codec.Commit(kit::WaitAfterChange(kYcam1AudioPauseSec));
}
