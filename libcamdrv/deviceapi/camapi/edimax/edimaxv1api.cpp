// First-generation Edimax driver: the parameter CGI, the recording stream on image stream I0,
// paths and pan/tilt steps.
#include "deviceapi/camapi/edimax/edimaxv1api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

OW_DRIVER(edimaxv1, EDIMAXAPI_V1, NewCommonForm);

namespace {
const char kEdimax1ParamCgi[] = "/camera-cgi/admin/param.cgi";
const int kEdimax1StreamPauseSec = 2;
const kit::ValueMap kEdimax1Compression =
    kit::ValueMap::Texts({{"1", "100"}, {"2", "75"}, {"3", "50"}, {"4", "25"}, {"5", "0"}});
const kit::LensRow kEdimax1LensRows[] = {
    {1, "right", nullptr, nullptr}, {9, "up", nullptr, nullptr},      {17, "left", nullptr, nullptr},
    {25, "down", nullptr, nullptr}, {33, "center", nullptr, nullptr},
};
const kit::LensTable kEdimax1Lens(kEdimax1LensRows);
const char kEdimax1Reso[] = "root.Image.I0.Appearance.Resolution";
const char kEdimax1Compr[] = "root.Image.I0.Appearance.Compression";
const char kEdimax1Fps[] = "Image.I0.Stream.FPS";

int Edimax1List(DeviceAPI& api, const std::string& group, std::string& reply)
{
    return kit::Get(api, kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kEdimax1ParamCgi), reply);
}
}  // namespace

EDIMAXAPI_V1::EDIMAXAPI_V1(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

EDIMAXAPI_V1::~EDIMAXAPI_V1() = default;

std::string EDIMAXAPI_V1::GetCompression(const std::string& quality)
{
    return kEdimax1Compression.TextToCam(quality);
}

int EDIMAXAPI_V1::GetParam(const std::string& group, const std::string& key, std::string& value)
{
    std::string reply;
    const int ret = Edimax1List(*this, group, reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, key, value, "=", "\n", false) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int EDIMAXAPI_V1::GetParams(const std::string& group, ParamMap& params)
{
    if (params.empty()) {
        return 0;
    }
    std::string reply;
    const int ret = Edimax1List(*this, group, reply);
    if (ret != 0) {
        return ret;
    }
    for (auto& entry : params) {
        std::string value;
        if (FindKeyVal(reply, entry.first, value, "=", "\n", false) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        entry.second = value;
    }
    return 0;
}

int EDIMAXAPI_V1::SetParams(const ParamMap& params)
{
    if (params.empty()) {
        return 0;
    }
    kit::QueryBuilder query;
    query.Add("action", "update").AddAll(params);
    return kit::Get(*this, query.AppendTo(kEdimax1ParamCgi));
}

int EDIMAXAPI_V1::TestConn()
{
    return kit::Get(*this, std::string(kEdimax1ParamCgi) + "?action=list");
}

int EDIMAXAPI_V1::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/mjpg/video.mjpg";
    port = m_Port;
    return 0;
}

int EDIMAXAPI_V1::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int EDIMAXAPI_V1::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/jpg/image.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int EDIMAXAPI_V1::LensPTZ(int cmd, int)
{
    std::string move;
    const int ret = kEdimax1Lens.StepText(*this, cmd, -1, move);
    if (ret != 0) {
        return ret;
    }
    return kit::Get(*this, kit::QueryBuilder().Add("move", move).AppendTo("/camera-cgi/com/ptz.cgi"));
}

int EDIMAXAPI_V1::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    // A quality outside the camera's table would blank its compression: refused first.
    if (!rec.Quality.empty() && GetCompression(rec.Quality).empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    ParamMap params{{kEdimax1Reso, ""}, {kEdimax1Compr, ""}};
    int ret = GetParams("Image.I0.Appearance", params);
    if (ret != 0) {
        return ret;
    }
    if ((ret = GetParam("Image.I0.Stream", kEdimax1Fps, params[kEdimax1Fps])) != 0) {
        return ret;
    }
    bool blChanged = false;
    if (!rec.Reso.empty() && rec.Reso != params[kEdimax1Reso]) {
        params[kEdimax1Reso] = rec.Reso;
        blChanged = true;
    }
    if (!rec.Quality.empty() && GetCompression(rec.Quality) != params[kEdimax1Compr]) {
        params[kEdimax1Compr] = GetCompression(rec.Quality);
        blChanged = true;
    }
    if (!rec.Fps.empty() && rec.Fps != params[kEdimax1Fps]) {
        params[kEdimax1Fps] = rec.Fps;
        blChanged = true;
    }
    if (blChanged) {
        if (m_DevCap.GetModel().find("IC-3115") != std::string::npos) {
            // This model takes its resolution without the "root." prefix and no compression.
            params.erase(kEdimax1Compr);
            params["Image.I0.Appearance.Resolution"] = params[kEdimax1Reso];
            params.erase(kEdimax1Reso);
        }
        if ((ret = SetParams(params)) != 0) {
            return ret;
        }
        kit::WaitAfterChange pause(kEdimax1StreamPauseSec);
        pause();
    }
    SaveStmProfileParams(profile);
    return 0;
}
