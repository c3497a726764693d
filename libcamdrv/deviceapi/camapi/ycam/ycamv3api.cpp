// Third-generation Y-cam driver: construction, the factory row, connection test, paths, the
// three streams, motion and audio.
#include "deviceapi/camapi/ycam/ycamv3api.h"

#include <algorithm>
#include <cctype>

#include "deviceapi/camapi/ycam/ycamv3form.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(ycamv3, YCAMAPI_V3, NewCommonForm);

namespace {
const kit::ValueMap kYcam3MjpegQuality = kit::ValueMap::Texts({{"1", "20"}, {"2", "30"}, {"3", "50"}, {"4", "70"}, {"5", "90"}});
const kit::ValueMap kYcam3H264Bitrate =
    kit::ValueMap::Texts({{"1", "64"}, {"2", "256"}, {"3", "1024"}, {"4", "2048"}, {"5", "4096"}});
const kit::ValueMap kYcam3Size = kit::ValueMap::Texts({{"176x144", "qcif"},   {"160x120", "qqsize"}, {"256x144", "qqsize"},
                                                       {"320x240", "qsize"},  {"512x288", "qsize"},  {"480x270", "qhsize"},
                                                       {"480x360", "hsize"},  {"640x360", "hsize"},  {"640x480", "fsize"},
                                                       {"768x432", "fsize"},  {"1280x720", "hdsize"}, {"1920x1080", "hhdsize"}});
const int kYcam3MotionPauseSec = 6;
const int kYcam3MicPauseSec = 5;

void Ycam3Pause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}

std::vector<std::string> Ycam3StreamNames(const DeviceCap& cap)
{
    std::vector<std::string> names{"AUDIOCODEC", "FRAMERATE", "H264BITRATE", "JPEGQUALITY", "MJPEGQUALITY", "SIZE"};
    if (cap.IsApiSpecified("EXTRA_PARAM_FOR_V2")) {
        // Sent back as read: the camera keeps them.
        names.insert(names.end(), {"AUTH", "ENABLE", "MPEG4BITRATE"});
    }
    return names;
}

// Reads camera stream n into the apply set (names numbered) and applies the wanted values.
int Ycam3CompareStream(YCAMAPI_V3& api, const DeviceCap& cap, const ycam3::FormSet& wanted, int n,
                       ycam3::FormSet& apply, bool& blChanged)
{
    ycam3::FormSet current;
    const int ret = ycam3::ReadForm(api, "/form/getStream?TYPE=" + std::to_string(n), Ycam3StreamNames(cap), current);
    if (ret != 0) {
        return ret;
    }
    if (current.count("SIZE")) {
        std::string& size = current["SIZE"];
        if (size.empty()) {
            size = "qqsize";
        }
        std::transform(size.begin(), size.end(), size.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    const std::string no = std::to_string(n);
    apply["PRESET" + no] = "none";
    for (const auto& entry : current) {
        apply[entry.first + no] = entry.second;
    }
    for (const char* name : {"SIZE", "FRAMERATE", "MJPEGQUALITY", "H264BITRATE"}) {
        const auto it = wanted.find(name);
        if (it == wanted.end() || it->second.empty()) {
            continue;
        }
        const auto cur = current.find(name);
        if (cur == current.end() || cur->second != it->second) {
            apply[name + no] = it->second;
            blChanged = true;
        }
        if (std::string(name) == "MJPEGQUALITY") {
            const auto jpeg = current.find("JPEGQUALITY");
            if (jpeg == current.end() || jpeg->second != it->second) {
                apply["JPEGQUALITY" + no] = it->second;
                blChanged = true;
            }
        }
    }
    return 0;
}

// The element that feeds camera stream `index`, or null.
const STM_ELEMENT* Ycam3Feed(int index, const STM_ELEMENT& rec, const STM_ELEMENT& live, const STM_ELEMENT& mob)
{
    switch (index) {
    case 0:
        return (rec.StmNo == 0 || rec.StmNo == 1) ? &rec : (live.StmNo == 1 ? &live : (mob.StmNo == 1 ? &mob : nullptr));
    case 1:
        return rec.StmNo == 2 ? &rec : ((live.StmNo == 0 || live.StmNo == 2) ? &live : (mob.StmNo == 2 ? &mob : nullptr));
    default:
        return rec.StmNo == 3 ? &rec : (live.StmNo == 3 ? &live : (mob.StmNo == 3 ? &mob : nullptr));
    }
}
}  // namespace

YCAMAPI_V3::YCAMAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

YCAMAPI_V3::~YCAMAPI_V3() = default;

int YCAMAPI_V3::TestConn()
{
    return kit::Get(*this, "/form/getStream?TYPE=1&ENABLE");
}

int YCAMAPI_V3::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/snapshot.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int YCAMAPI_V3::GetIndexPathPort(int index, std::string& path, int& port)
{
    std::string tail;
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        tail = "/mjpeg.jpg";
    } else if (m_VdoType == VDO_TYPE_MPEG4 && m_StmType == STM_TYPE_RTSP) {
        tail = "/mpeg4.sdp";
    } else if (m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP) {
        tail = "/h264.sdp";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "live/" + std::to_string(index) + tail;
    port = m_Port;
    return 0;
}

int YCAMAPI_V3::GetPathPort(std::string& path, int& port)
{
    return GetIndexPathPort(m_RecStm.StmNo == 0 ? 0 : m_RecStm.StmNo - 1, path, port);
}

int YCAMAPI_V3::GetLivePathPort(std::string& path, int& port)
{
    return GetIndexPathPort(m_LiveStm.StmNo == 0 ? 1 : m_LiveStm.StmNo - 1, path, port);
}

int YCAMAPI_V3::GetMobilePathPort(std::string& path, int& port)
{
    return GetIndexPathPort(m_MobileStm.StmNo == 0 ? 1 : m_MobileStm.StmNo - 1, path, port);
}

int YCAMAPI_V3::SetStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mob(2, profile);
    ycam3::FormSet apply;
    bool blChanged = false;
    for (int n = 0; n < 3; ++n) {
        ycam3::FormSet wanted;
        if (const STM_ELEMENT* ele = Ycam3Feed(n, rec, live, mob)) {
            wanted["SIZE"] = kYcam3Size.TextToCam(ele->Reso);
            wanted["FRAMERATE"] = ele->Fps;
            wanted["MJPEGQUALITY"] = kYcam3MjpegQuality.TextToCam(ele->Quality);
            wanted["H264BITRATE"] =
                ele->BitrateCtrl == 2 ? std::to_string(ele->Cbr) : kYcam3H264Bitrate.TextToCam(ele->Quality);
        }
        const int ret = Ycam3CompareStream(*this, m_DevCap, wanted, n, apply, blChanged);
        if (ret != 0) {
            return ret;
        }
    }
    if (blChanged) {
        const int ret = ycam3::WriteForm(*this, "/form/streamApply", apply, true);
        if (ret != 0) {
            return ret;
        }
        Ycam3Pause(m_DevCap.GetActivateTime());
    }
    SaveStmProfileParams(profile);
    return 0;
}

namespace {
bool Ycam3MotionWindowOn(YCAMAPI_V3& api)
{
    for (int window = 1; window <= 4; ++window) {
        ycam3::FormSet set;
        if (ycam3::ReadForm(api, "/form/getMotion?WINDOW=" + std::to_string(window), {"ENABLE"}, set) == 0 &&
            set["ENABLE"] == "1") {
            return true;
        }
    }
    return false;
}
}  // namespace

int YCAMAPI_V3::SetMotion(int)
{
    if (Ycam3MotionWindowOn(*this)) {
        return 0;
    }
    const ycam3::FormSet window{{"WINDOW", "1"},   {"ENABLE", "1"},   {"LEFT", "0"},       {"TOP", "0"},
                                {"RIGHT", "639"},  {"BOTTOM", "479"}, {"THRESHOLD", "50"}, {"SENSITIVITY", "70"}};
    const int ret = ycam3::WriteForm(*this, "/form/setMotion", window, true);
    if (ret != 0) {
        return ret;
    }
    Ycam3Pause(kYcam3MotionPauseSec);
    return 0;
}

int YCAMAPI_V3::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivityEntry = params.find(1);
    const auto thresholdEntry = params.find(3);
    if (sensitivityEntry == params.end() || thresholdEntry == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(sensitivityEntry->second);
    const int threshold = TextToInt(thresholdEntry->second);
    ycam3::FormSet window;
    int ret = ycam3::ReadForm(*this, "/form/getMotion?WINDOW=1",
                              {"WINDOW", "ENABLE", "LEFT", "TOP", "RIGHT", "BOTTOM", "THRESHOLD", "SENSITIVITY"}, window);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if (sensitivity >= 0) {
        const std::string text = std::to_string(sensitivity < 10 ? 10 : sensitivity);
        blChanged |= window["SENSITIVITY"] != text;
        window["SENSITIVITY"] = text;
    }
    if (threshold >= 0) {
        const std::string text = std::to_string(threshold);
        blChanged |= window["THRESHOLD"] != text;
        window["THRESHOLD"] = text;
    }
    if (!blChanged) {
        return 0;
    }
    if ((ret = ycam3::WriteForm(*this, "/form/setMotion", window, true)) != 0) {
        return ret;
    }
    Ycam3Pause(kYcam3MotionPauseSec);
    return 0;
}

int YCAMAPI_V3::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    if (setting != 4) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    ycam3::FormSet apply;
    bool blUnused = false;
    bool blChanged = false;
    for (int n = 0; n < 3; ++n) {
        const int ret = Ycam3CompareStream(*this, m_DevCap, {}, n, apply, blUnused);
        if (ret != 0) {
            return ret;
        }
        std::string& codec = apply["AUDIOCODEC" + std::to_string(n)];
        if (codec.empty() || codec == "NONE") {
            codec = "AACLC_32000";
            blChanged = true;
        }
    }
    if (blChanged) {
        const int ret = ycam3::WriteForm(*this, "/form/streamApply", apply, true);
        if (ret != 0) {
            return ret;
        }
        Ycam3Pause(m_DevCap.GetActivateTime());
    }
    ycam3::FormSet mic;
    int ret = ycam3::ReadForm(*this, "/form/getMicrophone", {"ENABLE", "VOLUME"}, mic);
    if (ret != 0 || mic["ENABLE"] == "1") {
        return ret;
    }
    mic["ENABLE"] = "1";
    if ((ret = ycam3::WriteForm(*this, "/form/setMicrophone", mic, false)) != 0) {
        return ret;
    }
    Ycam3Pause(kYcam3MicPauseSec);
    return 0;
}
