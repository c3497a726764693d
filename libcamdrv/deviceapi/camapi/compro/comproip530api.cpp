// The Compro IP530 driver: parameter groups on stream "S1", paths, one-step moves, presets,
// motion window, audio and the video group.
#include "comproip530api.h"

#include "compropaths.h"
#include "compropresets.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(comproip530, COMPROIP530API, NewCommonForm);

namespace {

const char* const kIp530Stream = "S1";
// The camera posts its events to this address; the recorder's event plug-in listens there.
const char* const kIp530NotifyUrl = "http://127.0.0.1";
const int kIp530MdSensitivityId = 1;
const int kIp530AudioG711 = 2;

const kit::LensRow kIp530StepRows[] = {
    {1, "move=right", nullptr, nullptr}, {9, "move=up", nullptr, nullptr},   {17, "move=left", nullptr, nullptr},
    {25, "move=down", nullptr, nullptr}, {33, "move=home", nullptr, nullptr}, {34, "move=tele", nullptr, nullptr},
    {35, "move=wide", nullptr, nullptr},
};
const kit::LensTable kIp530Step(kIp530StepRows);

const kit::ValueMap kIp530Codec{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"}};
// The camera's compression steps: quality "1" is step 4, not 3.
const kit::ValueMap kIp530QualityStep =
    kit::ValueMap::Texts({{"1", "4"}, {"2", "6"}, {"3", "7"}, {"4", "8"}, {"5", "9"}});

std::string Ip530StreamPart(const std::string& stream)
{
    return stream.empty() ? "" : "&Stream=" + stream;
}

kit::RequestOptions Ip530GroupOptions()
{
    return kit::RequestOptions().Timeout(30);
}

}  // namespace

COMPROIP530API::COMPROIP530API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

COMPROIP530API::~COMPROIP530API() = default;

int COMPROIP530API::GetParam(const std::string& group, const std::string& stream, const std::string& key,
                             std::string& value, const std::string& sep)
{
    std::map<std::string, std::string> one{{key, ""}};
    const int ret = GetParams(group, stream, one, sep);
    if (ret == 0) {
        value = one[key];
    }
    return ret;
}

int COMPROIP530API::GetParams(const std::string& group, const std::string& stream,
                              std::map<std::string, std::string>& values, const std::string& sep)
{
    std::string reply;
    const int ret =
        kit::Get(*this, std::string(compro::kListGroup) + group + Ip530StreamPart(stream), reply, Ip530GroupOptions());
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : values) {
        std::string value;
        if (FindKeyVal(reply, kv.first, value, sep.c_str(), "\n", false) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        kv.second = value;
    }
    return 0;
}

int COMPROIP530API::SetParam(const std::string& group, const std::string& stream, const std::string& key,
                             const std::string& value)
{
    std::string reply;
    return kit::Get(*this, std::string(compro::kUpdateGroup) + group + "&" + key + "=" + value + Ip530StreamPart(stream),
                    reply, Ip530GroupOptions());
}

int COMPROIP530API::SetParams(const std::string& group, const std::string& stream,
                              const std::map<std::string, std::string>& values)
{
    std::string path = std::string(compro::kUpdateGroup) + group + Ip530StreamPart(stream);
    for (const auto& kv : values) {
        path += "&" + kv.first + "=" + kv.second;
    }
    DRVLOG(LOG_LEVEL_INFO, "send: %s\n", path.c_str());
    std::string reply;
    return kit::Get(*this, path, reply, Ip530GroupOptions());
}

int COMPROIP530API::TestConn()
{
    return kit::Get(*this, "/", kit::RequestOptions().Timeout(10));
}

int COMPROIP530API::GetPathPort(std::string& path, int& port)
{
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_MPEG4) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/medias1";
    std::string rtspPort;
    const int ret = GetParam("RTSPPort", "", "RTSPPort", rtspPort, "=");
    if (ret == 0) {
        port = TextToInt(rtspPort);
    }
    return ret;
}

int COMPROIP530API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int COMPROIP530API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    // The camera refreshes its snapshot on this request; its answer does not matter.
    (void)kit::Get(*this, "/cgi-bin/view/ss.cgi", kit::RequestOptions().Timeout(10));
    path = "/snapshot.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int COMPROIP530API::LensPTZ(int cmd, int)
{
    std::string text;
    const int ret = kIp530Step.StepText(*this, cmd, -1, text);
    if (ret != 0) {
        return ret;
    }
    const int moved = compro::CamMove(*this, text);
    return compro::CamMoveAccepted(moved) ? 0 : moved;
}

int COMPROIP530API::SetPreset(int pos, std::string name)
{
    return compro::PresetSet(*this, m_DevCap, pos, name);
}

int COMPROIP530API::DelPreset(int pos, std::string)
{
    return compro::PresetDelete(*this, m_DevCap, pos);
}

int COMPROIP530API::LensPreset(int pos, std::string)
{
    return compro::PresetGo(*this, m_DevCap, pos);
}

int COMPROIP530API::GetPresets(std::map<int, std::string>& presets)
{
    return compro::PresetList(*this, m_DevCap, presets, false);
}

int COMPROIP530API::SetMotion(int)
{
    std::string url;
    int ret = GetParam("HttpServer", "", "URL", url, "=");
    if (ret != 0) {
        return ret;
    }
    if (url.find(kIp530NotifyUrl) == std::string::npos) {
        ret = SetParam("HttpServer", "", "Url", kIp530NotifyUrl);
        if (ret != 0) {
            return ret;
        }
    }
    std::map<std::string, std::string> motion{{"Region", ""}, {"Sensitivity", ""}, {"X0", ""},
                                              {"Y0", ""},     {"X1", ""},          {"Y1", ""}};
    ret = GetParams("MotionDetect&Region=0", "", motion, ":");
    if (ret != 0) {
        return ret;
    }
    if (motion["X0"] == "0" && motion["X1"] == "0" && motion["Y0"] == "0" && motion["Y1"] == "0") {
        // No window yet: the whole picture at the highest sensitivity.
        ret = SetParams("MotionDetect", "",
                        {{"Region", motion["Region"]},
                         {"Sensitivity", "5"},
                         {"x0", "0"},
                         {"y0", "0"},
                         {"x1", "100"},
                         {"y1", "100"}});
        if (ret != 0) {
            return ret;
        }
    }
    return kit::Get(*this,
                    std::string(compro::kUpdateGroup) + "Event&EventTrigger=motion_detection0&EventAction=httpNotify",
                    kit::RequestOptions().Timeout(10));
}

int COMPROIP530API::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(kIp530MdSensitivityId);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(it->second);
    std::map<std::string, std::string> motion{{"Region", ""}, {"Sensitivity", ""}, {"X0", ""},
                                              {"Y0", ""},     {"X1", ""},          {"Y1", ""}};
    const int ret = GetParams("MotionDetect&Region=0", "", motion, ":");
    if (ret != 0 || sensitivity < 0) {
        return ret;
    }
    const int level = (sensitivity - 1) / 20 + 1;
    if (std::to_string(level) == motion["Sensitivity"]) {
        return 0;
    }
    // The window is written back as the camera holds it.
    return SetParams("MotionDetect", "",
                     {{"Region", motion["Region"]},
                      {"Sensitivity", std::to_string(level)},
                      {"x0", motion["X0"]},
                      {"y0", motion["Y0"]},
                      {"x1", motion["X1"]},
                      {"y1", motion["Y1"]}});
}

int COMPROIP530API::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string enabled;
    int ret = GetParam("Audio", kIp530Stream, "Audio.Enable", enabled, "=");
    if (ret != 0) {
        return ret;
    }
    if (setting != kIp530AudioG711) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (enabled == "YES") {
        return 0;
    }
    ret = SetParam("Audio", kIp530Stream, "Enable", "YES");
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

namespace {

// Switches one Camera key to the wanted value when the Status group reports otherwise.
int Ip530StatusSwitch(COMPROIP530API& api, const char* statusKey, const char* cameraKey, const char* wanted)
{
    std::string current;
    int ret = api.GetParam("Status", "", statusKey, current, "=");
    if (ret != 0 || current == wanted) {
        return ret;
    }
    ret = api.SetParam("Camera", "", cameraKey, wanted);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(4)();
    return 0;
}

}  // namespace

int COMPROIP530API::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    const std::string codec = kIp530Codec.ToCam(profile.VdoType);
    if (codec.empty() || profile.StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // A quality outside the camera's steps is refused before anything is written.
    const std::string compression = rec.Quality.empty() ? "" : kIp530QualityStep.TextToCam(rec.Quality);
    if (!rec.Quality.empty() && compression.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> read{
        {"Video.Resolution", ""}, {"Video.Compression", ""}, {"Video.FPS", ""}, {"Video.Codec", ""}};
    int ret = GetParams("Video", kIp530Stream, read, "=");
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> write{{"Resolution", read["Video.Resolution"]},
                                             {"Compression", read["Video.Compression"]},
                                             {"FPS", read["Video.FPS"]},
                                             {"Codec", read["Video.Codec"]},
                                             {"DynamicFPS", "100"}};
    bool blChanged = false;
    if (codec != read["Video.Codec"]) {
        write["Codec"] = codec;
        blChanged = true;
    }
    if (!rec.Reso.empty()) {
        if (rec.Reso != read["Video.Resolution"]) {
            write["Resolution"] = rec.Reso;
            blChanged = true;
        }
        const size_t x = rec.Reso.find('x');
        const int width = x == std::string::npos ? 0 : TextToInt(rec.Reso.substr(0, x));
        ret = Ip530StatusSwitch(*this, "TurboPictureMode", "TurboPictureMode", width <= 640 ? "NO" : "YES");
        if (ret != 0) {
            return ret;
        }
    }
    ret = Ip530StatusSwitch(*this, "DualMode", "DualStreamMode", "NO");
    if (ret != 0) {
        return ret;
    }
    if (!rec.Fps.empty() && rec.Fps != read["Video.FPS"]) {
        write["FPS"] = rec.Fps;
        blChanged = true;
    }
    if (!compression.empty() && compression != read["Video.Compression"]) {
        write["Compression"] = compression;
        blChanged = true;
    }
    if (blChanged) {
        ret = SetParams("Video", kIp530Stream, write);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(4)();
    }
    SetVdoStmType(profile.VdoType, profile.StmType);
    SetStream(rec.Reso, rec.Fps, rec.Quality);
    SetLiveStream(rec.Reso, rec.Fps, rec.Quality);
    return 0;
}
