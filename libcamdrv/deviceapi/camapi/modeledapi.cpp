#include "deviceapi/camapi/modeledapi.h"

#include <cstdlib>
#include <map>

#include "deviceapi/factory/driverregistry.h"
#include "utils/dputils.h"

namespace {

struct PtzSet {
    const char* panLeft;
    const char* panRight;
    const char* tiltUp;
    const char* tiltDown;
    const char* zoomIn;
    const char* zoomOut;
    const char* home;
};

const PtzSet kNoPtz = {"", "", "", "", "", "", ""};
const PtzSet kSony = {"command/ptzf.cgi?Relative=0403", "command/ptzf.cgi?Relative=0603",
                      "command/ptzf.cgi?Relative=0803", "command/ptzf.cgi?Relative=0203",
                      "command/ptzf.cgi?Relative=1103", "command/ptzf.cgi?Relative=1003",
                      "command/ptzf.cgi?visca=81010604FF"};
const PtzSet kSonyZoom = {"", "", "", "", "command/ptzf.cgi?Relative=1103", "command/ptzf.cgi?Relative=1003", ""};
const PtzSet kSparkLan = {"cgi/ptdc.cgi?command=set_relative_pos&posX=-10&posY=0",
                          "cgi/ptdc.cgi?command=set_relative_pos&posX=10&posY=0",
                          "cgi/ptdc.cgi?command=set_relative_pos&posX=0&posY=10",
                          "cgi/ptdc.cgi?command=set_relative_pos&posX=0&posY=-10",
                          "",
                          "",
                          "cgi/ptdc.cgi?command=go_home"};
const PtzSet kTrendnet = {"admin/ptctl.cgi?move=left", "admin/ptctl.cgi?move=right", "admin/ptctl.cgi?move=up",
                          "admin/ptctl.cgi?move=down", "", "", "admin/ptctl.cgi?move=h"};

// How a row's stream path is made: fixed, or from the channel.
enum class PathKind { Fixed, ChIndexSuffix, ChSuffix, ReolinkCh, HanwhaCh };

struct ModelRow {
    const char* marker;
    const char* source;
    PathKind kind;
    const PtzSet* ptz;
};

// Tried in order; the first marker the capability holds fills the paths.
const ModelRow kModels[] = {
    {"DLINK_MODEL", "video.cgi", PathKind::Fixed, &kNoPtz},
    {"LINKSYS_MODEL", "img/mjpeg.cgi", PathKind::Fixed, &kNoPtz},
    {"SIEMENS_MODEL", "cgi-bin/liveimage", PathKind::Fixed, &kNoPtz},
    {"SONY_MODEL_GR1", "image", PathKind::Fixed, &kSony},
    {"SONY_MODEL_GR2", "image", PathKind::Fixed, &kSonyZoom},
    {"SPARKLAN_MODEL_GR1", "video.cgi", PathKind::Fixed, &kNoPtz},
    {"SPARKLAN_MODEL_GR2", "video/mjpg.cgi", PathKind::Fixed, &kNoPtz},
    {"SPARKLAN_MODEL_GR3", "video/mjpg.cgi", PathKind::Fixed, &kSparkLan},
    {"TRENDNET_MODEL_GR1", "mjpeg.cgi", PathKind::Fixed, &kNoPtz},
    {"TRENDNET_MODEL_GR2", "video.cgi", PathKind::Fixed, &kNoPtz},
    {"TRENDNET_MODEL_GR3", "cgi/mjpg/mjpg.cgi", PathKind::Fixed, &kNoPtz},
    {"TRENDNET_MODEL_GR4", "cgi/mjpg/mjpg.cgi", PathKind::Fixed, &kTrendnet},
    {"TRENDNET_MODEL_GR5", "video/mjpg.cgi", PathKind::Fixed, &kNoPtz},
    {"ICATCH_MODEL_KMH_0425MU_J", "main_", PathKind::ChIndexSuffix, &kNoPtz},
    {"AVTECH_DGD1008", "live/video_audio/ch", PathKind::ChSuffix, &kNoPtz},
    {"REOLINK_RLN8_410_E", "h264Preview_0", PathKind::ReolinkCh, &kNoPtz},
    {"WYZE_MODEL", "/live", PathKind::Fixed, &kNoPtz},
    {"SIMSHINE_MODEL", "/live", PathKind::Fixed, &kNoPtz},
    {"HANWHA_MODEL", "/", PathKind::HanwhaCh, &kNoPtz},
};

// Markers of the devices that stream H.264 over RTSP.
const char* const kRtspMarkers[] = {"ICATCH_MODEL_KMH_0425MU_J", "AVTECH_DGD1008", "REOLINK_RLN8_410_E",
                                    "WYZE_MODEL", "SIMSHINE_MODEL", "HANWHA_MODEL"};

std::string StreamPathOf(const ModelRow& row, const std::string& channel)
{
    const std::string base = row.source;
    switch (row.kind) {
    case PathKind::ChIndexSuffix: return base + GetChIndexStr(channel);
    case PathKind::ChSuffix: return base + channel;
    case PathKind::ReolinkCh: return base + channel + "_main";
    case PathKind::HanwhaCh: return base + GetChIndexStr(channel) + "/profile2/media.smp";
    case PathKind::Fixed: break;
    }
    return base;
}

}  // namespace

std::string GetChIndexStr(const std::string& channel)
{
    const long value = std::strtol(channel.c_str(), nullptr, 10);
    return value == 0 ? "0" : itos(static_cast<long long>(value) - 1);
}

OW_DRIVER(modeled, ModeledAPI, NewCommonForm);

ModeledAPI::ModeledAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    DeviceCap given(cap);  // only read for its markers
    for (const ModelRow& row : kModels) {
        if (given.IsApiSpecified(row.marker)) {
            m_StreamPath = StreamPathOf(row, m_Channel);
            m_PanLeftPath = row.ptz->panLeft;
            m_PanRightPath = row.ptz->panRight;
            m_TiltUpPath = row.ptz->tiltUp;
            m_TiltDownPath = row.ptz->tiltDown;
            m_ZoomInPath = row.ptz->zoomIn;
            m_ZoomOutPath = row.ptz->zoomOut;
            m_HomePath = row.ptz->home;
            break;
        }
    }
    bool blRtsp = false;
    for (const char* marker : kRtspMarkers) {
        if (given.IsApiSpecified(marker)) {
            blRtsp = true;
            break;
        }
    }
    m_ShotType = blRtsp ? 4 : 2;
    m_VdoType = blRtsp ? VDO_TYPE_H264 : VDO_TYPE_MJPEG;
    m_StmType = blRtsp ? STM_TYPE_RTSP : STM_TYPE_HTTP;

    std::map<std::string, std::string> section = {{"mjpeg", "http"}, {"api", "modeled"}};
    if (!m_PanLeftPath.empty()) {
        section["pan"] = "step";
    }
    if (!m_TiltUpPath.empty()) {
        section["tilt"] = "step";
    }
    if (!m_ZoomInPath.empty()) {
        section["zoom"] = "step";
    }
    m_DevCap = DeviceCap(section);
}

ModeledAPI::~ModeledAPI() {}

int ModeledAPI::SetStmProfile(STM_PROFILE& profile)
{
    SaveStmProfileParams(profile);
    m_StmType = m_VdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    return 0;
}

int ModeledAPI::GetPathPort(std::string& path, int& port)
{
    path = m_StreamPath;
    port = m_Port;
    return 0;
}

int ModeledAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int ModeledAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = m_StreamPath;
    port = m_Port;
    shotType = m_ShotType;
    return 0;
}

// Command numbers are the PTZ directions: 1 right, 9 up, 17 left, 25 down; 33 home, 34 and 35 zoom.
int ModeledAPI::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string* path = nullptr;
    switch (cmd) {
    case 1: path = &m_PanRightPath; break;
    case 9: path = &m_TiltUpPath; break;
    case 17: path = &m_PanLeftPath; break;
    case 25: path = &m_TiltDownPath; break;
    case 33: path = &m_HomePath; break;
    case 34: path = &m_ZoomInPath; break;
    case 35: path = &m_ZoomOutPath; break;
    default: return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet(*path, 10, true, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
}

bool ModeledAPI::IsModeledAPI()
{
    return true;
}
